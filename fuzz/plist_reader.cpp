// Property-list reader on arbitrary bytes: it must never crash, and whatever
// it accepts must be safe to walk.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/log.h"
#include "core/ref.h"
#include "store/plist.h"

namespace {

// Runs every conversion on every node, whatever its kind, then recurses into the children.
std::size_t walk(const tide::PlistValue& v) {
  std::size_t n = 1 + v.asString().size() + v.asData().size();
  (void)v.asInt();
  (void)v.asDouble();
  (void)v.asBool();
  for (const auto& item : v.asArray()) n += walk(item);
  // Looks each key up again, which takes the index or the scan depending on the dict's size.
  for (const auto& [key, item] : v.asDict()) n += key.size() + walk(item) + (v[key].isNull() ? 1 : 0);
  return n + (v[0].isNull() ? 1 : 0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  // A static initializer, so logging is switched off once, at the first input.
  static bool quiet = (tide::setLogToStderr(false), true);
  (void)quiet;
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  std::string error;
  if (auto v = tide::parsePlist(bytes, &error)) walk(*v);
  if (tide::PlistDict* d = tide::PlistDict::createWithData(bytes, "fuzz.plist")) walk(d->root());
  // Frees the autoreleased PlistDict after each input; otherwise they would pile up.
  tide::AutoreleasePool::get().drain();
  return 0;
}
