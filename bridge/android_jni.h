#pragma once
// The native callbacks the host sends to the game (its bridge class AndroidJNI).
// The host channel queues them and runs them at the start of the next frame, on
// the game's thread, so each may act on the running scene directly.
#include <string>

// The percentage received last from the host's banner message, plus 1.
extern float ScalePixels;

namespace AndroidJNI {

// The banner squeeze: `percent` is decimal text, read by its leading digits.
// Text with no digits or a value outside 50..100 is logged and ignored.
void ScaleMyView(const std::string& percent);
// A rewarded video is ready / was shown: logged message boxes and the stored flag.
void isAdColonyAdAvailable();
void AdColonyVideoShown();
// The host finished sharing the snapshot.
void saveShareCallback();

}  // namespace AndroidJNI

// Registers the four callbacks with the host channel under their own names.
void installNativeCallbacks();
