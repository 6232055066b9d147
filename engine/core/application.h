#pragma once
// The application base class: the hooks the platform calls (surface attributes,
// launch, background, foreground, language) and the run loop. One per process.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/types.h"

namespace tide {

// What the drawing surface is asked for, before it exists.
struct ContextAttributes {
  int red = 8, green = 8, blue = 8, alpha = 8;
  int depth = 24, stencil = 8;
};

// The engine's language ids (getCurrentLanguage); the game keeps its own table.
enum class LanguageType : int {
  English = 0, Chinese, French, Italian, German, Spanish, Dutch, Russian, Korean,
  Japanese, Hungarian, Portuguese, Arabic, Norwegian, Polish, Turkish, Ukrainian,
  Romanian, Bulgarian,
};
// The id of a two-letter code; unknown codes give English.
LanguageType languageFromCode(const std::string& code);

enum class Platform { Linux, Android, iOS, Windows, Mac };

// How a run is configured: the command line, or a test.
struct LaunchOptions {
  bool headless = false;
  std::string scriptPath;          // empty: no script
  std::string tracePath;           // empty: no trace; "-": standard output
  Size frame{1024, 768};           // device frame in pixels
  std::string language = "en";    // device language code
  bool languageGiven = false;      // --lang on the command line (windowed runs honour it)
  std::optional<uint32_t> seed;    // the game's random source
  std::string dataDir;             // writable directory, ends with '/'
  std::vector<std::string> assetDirs;
  std::string scene;               // layer class to start in after launch
  bool strict = false;             // missing assets and failed assertions fail the run
  // Given by the program: its name (usage line, window title, temporary
  // folders) and the folder its settings go in by default.
  std::string productName = "tide";
  std::string dataFolder = "tide";
  // The window's title; empty: the surface name, else the product name.
  std::string windowTitle;
};

class Application {
 public:
  Application();
  virtual ~Application();
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;

  // The single application object, or null.
  static Application* getInstance();

  // Called once before the drawing surface is made.
  virtual void initContextAttributes();
  static void setContextAttributes(const ContextAttributes& a);
  static const ContextAttributes& getContextAttributes();

  virtual bool applicationDidFinishLaunching() = 0;
  virtual void applicationDidEnterBackground() = 0;
  virtual void applicationWillEnterForeground() = 0;

  // The engine's language query, from the device language code.
  virtual int getCurrentLanguage();
  // The device's two-letter language: headless from the configuration, windowed
  // from the system locale (lower-case, "en" when there is none).
  virtual std::string getCurrentLanguageCode();
  // Frames' interval in seconds (forwarded to the director).
  virtual void setAnimationInterval(double interval);

  virtual Platform getTargetPlatform() { return Platform::Linux; }
  virtual std::string getVersion() { return std::string(); }
  virtual bool openURL(const std::string&) { return false; }
  virtual void applicationScreenSizeChanged(int, int) {}

  // The device language the platform reports (set by the driver or the window).
  void setDeviceLanguageCode(const std::string& code) { languageCode_ = code; }

  // Runs the application: headless through the script driver, or windowed
  // through the window module's loop (headless when no window can be made).
  // Returns the process exit code: 0, 2 for a bad script, 3 for strict failures.
  int run(const LaunchOptions& options = {});

  // The windowed loop, registered by the window module. It returns the exit
  // code, or kNoWindow when it could not make a window.
  static constexpr int kNoWindow = -1;
  using WindowedLoop = int (*)(Application& app, const LaunchOptions& options);
  static void setWindowedLoop(WindowedLoop loop);
  static WindowedLoop windowedLoop();

  // For the windowed loop, before the launch hook: asset search paths, the
  // writable directory and its store, the random seed, the host channel's
  // callback step, and the audio device (the recorder when there is none).
  static void prepareServices(const LaunchOptions& options);

  // After launch: starts the scene named by `--scene` (by its layer class)
  // through the scene registry. Unknown names are logged and counted as failures.
  static bool startNamedScene(const std::string& layerClass);

 private:
  std::optional<std::string> languageCode_;
};

// The system locale's two-letter language, lower-case; "en" when there is none.
std::string systemLanguageCode();

}  // namespace tide
