#pragma once
// The desktop window: an SDL2 window (1024 x 768 by default, resizable) with the
// design area stretched over it on each axis, and its input. The mouse is finger
// 0, touch-screen fingers are further touches, Escape and the Android back key
// are the back key (6). Minimising and restoring call the application's
// background and foreground hooks; losing focus cancels the touches that are
// down; closing the window quits.
#include <string>

namespace tide {

class Application;
struct LaunchOptions;

// The back key's code.
inline constexpr int kBackKey = 6;

// Opens the window and runs the application until it closes: launch, then
// frames stepped with the measured time and drawn each time. Returns the exit
// code, or Application::kNoWindow when no window or renderer can be made.
int runWindowed(Application& app, const LaunchOptions& options);

// Registers the windowed loop with the application and the screenshot writer
// with the headless driver. Runs by itself at start-up whenever the pictures
// module is linked; calling it again changes nothing.
void installPictures();

}  // namespace tide
