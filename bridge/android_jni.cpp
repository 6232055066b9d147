/*
 * Turns messages from the host into changes of game state. installNativeCallbacks ties each
 * message name to a handler. A banner message's text goes through leadingNumber and a range check
 * into the global ScalePixels, which demoClass::ScaleMyView_Global reads to squeeze the running
 * scene. The ad messages show a box and store one flag.
 */
#include "bridge/android_jni.h"

#include <cerrno>
#include <climits>
#include <cstdlib>

#include "bridge/demo_class.h"
#include "core/director.h"
#include "core/host.h"
#include "core/log.h"
#include "store/key_value_store.h"

float ScalePixels = 100.0f;

namespace {

// Smallest and largest banner percentages the squeeze accepts.
constexpr long kMinPercent = 50;
constexpr long kMaxPercent = 100;

// The C library's decimal reading: leading blanks, a sign, then digits. False
// when no digit follows.
bool leadingNumber(const std::string& text, long& n) {
  // strtol leaves end at begin when it read no digits, which tells "abc" from a real "0". Trailing
  // text is accepted: "75%" gives 75. An overflowing number is pinned to the limit of its sign, so
  // the caller's range check turns it away.
  const char* begin = text.c_str();
  char* end = nullptr;
  errno = 0;
  n = std::strtol(begin, &end, 10);
  if (end == begin) return false;
  if (errno == ERANGE) n = n < 0 ? LONG_MIN : LONG_MAX;
  return true;
}

// Flushing at once puts the flag in the file without waiting for some later write.
void storeAdFlag(bool available) {
  tide::KeyValueStore& store = tide::KeyValueStore::get();
  store.setBool("isAdColonyAdAvailable", available);
  store.flush();
}

}  // namespace

namespace AndroidJNI {

void ScaleMyView(const std::string& percent) {
  long n = 0;
  if (!leadingNumber(percent, n)) {
    tide::logLine("AndroidJNI", "banner scale \"" + percent + "\" holds no number: ignored");
    return;
  }
  if (n < kMinPercent || n > kMaxPercent) {
    tide::log("AndroidJNI", "banner scale %ld is outside %ld..%ld: ignored", n, kMinPercent,
              kMaxPercent);
    return;
  }
  // Set before the squeeze, which reads this global: "90" stores 91, a scale of 0.91. With no
  // running scene the value is still kept, and the host is called instead.
  ScalePixels = float(n) + 1.0f;
  if (!tide::Director::get().getRunningScene())
    tide::HostChannel::get().callStatic("AndroidJNI", "taskbarRemoveCallback", "()V");
  else
    demoClass::ScaleMyView_Global();
  tide::log("AndroidJNI", "%d View Scale", int(n));
}

void isAdColonyAdAvailable() {
  tide::messageBox("AdColony ad Available", "AdColony ad Available");
  storeAdFlag(true);
}

void AdColonyVideoShown() {
  tide::messageBox("AdColony Video Compelte", "AdColony Video Compelte");
  storeAdFlag(false);
}

void saveShareCallback() { tide::log("AndroidJNI", "Sharing Done"); }

}  // namespace AndroidJNI

void installNativeCallbacks() {
  tide::HostChannel& host = tide::HostChannel::get();
  host.setCallback("ScaleMyView", [](const std::string& text) { AndroidJNI::ScaleMyView(text); });
  host.setCallback("isAdColonyAdAvailable",
                   [](const std::string&) { AndroidJNI::isAdColonyAdAvailable(); });
  host.setCallback("AdColonyVideoShown",
                   [](const std::string&) { AndroidJNI::AdColonyVideoShown(); });
  host.setCallback("saveShareCallback",
                   [](const std::string&) { AndroidJNI::saveShareCallback(); });
}
