/*
 * Chooses between a windowed and a headless run, prepares the shared services and works out the
 * device language. run() tries the registered windowed loop when no script or headless flag rules
 * it out, and falls through to runHeadless() if that loop reports kNoWindow. The current
 * application, the surface attributes and the loop are process-wide globals, so the loop has to be
 * registered before run() is called. A language code set on the application wins over the system
 * locale.
 */
#include "core/application.h"

#include "core/allocator.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "audio/audio_engine.h"
#include "core/director.h"
#include "core/host.h"
#include "core/log.h"
#include "core/random.h"
#include "core/scene.h"
#include "driver/headless_driver.h"
#include "driver/script_runner.h"
#include "store/files.h"
#include "store/key_value_store.h"

namespace tide {

namespace {
Application* g_app = nullptr;
ContextAttributes g_attrs;
Application::WindowedLoop g_windowed = nullptr;

std::string lower(std::string s) {
  // The cast matters because std::tolower is undefined for negative char values other than EOF.
  for (char& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// "de_DE.UTF-8" -> "de"; "C" and "POSIX" say nothing.
std::string codeOfLocale(const char* loc) {
  // Accepts null, since std::getenv returns null for an unset variable.
  if (!loc || !*loc) return {};
  std::string s = loc;
  if (s == "C" || s == "POSIX" || s.rfind("C.", 0) == 0) return {};
  std::size_t n = 0;
  while (n < s.size() && std::isalpha(static_cast<unsigned char>(s[n]))) ++n;
  // Fewer than two leading letters count as no language, so the caller moves on to its next
  // source.
  return n >= 2 ? lower(s.substr(0, 2)) : std::string();
}
}  // namespace

// Matches the whole code after lower-casing: "DE" gives German (4), while "de_DE" is not in the
// table and gives English (0). Reduce a locale name to two letters first.
LanguageType languageFromCode(const std::string& code) {
  static const struct { const char* code; LanguageType id; } table[] = {
      {"en", LanguageType::English},   {"zh", LanguageType::Chinese},
      {"fr", LanguageType::French},    {"it", LanguageType::Italian},
      {"de", LanguageType::German},    {"es", LanguageType::Spanish},
      {"nl", LanguageType::Dutch},     {"ru", LanguageType::Russian},
      {"ko", LanguageType::Korean},    {"ja", LanguageType::Japanese},
      {"hu", LanguageType::Hungarian}, {"pt", LanguageType::Portuguese},
      {"ar", LanguageType::Arabic},    {"nb", LanguageType::Norwegian},
      {"pl", LanguageType::Polish},    {"tr", LanguageType::Turkish},
      {"uk", LanguageType::Ukrainian}, {"ro", LanguageType::Romanian},
      {"bg", LanguageType::Bulgarian},
  };
  std::string c = lower(code);
  for (const auto& e : table)
    if (c == e.code) return e.id;
  return LanguageType::English;
}

// Asks SDL for its first preferred locale, then the environment in POSIX order of precedence,
// where LC_ALL overrides LC_MESSAGES and LANG. An empty result from one source leads to the next.
std::string systemLanguageCode() {
  if (SDL_Locale* locales = SDL_GetPreferredLocales()) {
    std::string code = locales[0].language ? codeOfLocale(locales[0].language) : std::string();
    // The list is one allocation owned by the caller; `code` is already a separate string by now.
    SDL_free(locales);
    if (!code.empty()) return code;
  }
  for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    std::string code = codeOfLocale(std::getenv(var));
    if (!code.empty()) return code;
  }
  return "en";
}

Application::Application() {
  if (g_app) logLine("app", "a second application object was made; the first one stays current");
  else g_app = this;
}

Application::~Application() {
  // Destroying a second application object must not clear the pointer to the first.
  if (g_app == this) g_app = nullptr;
}

Application* Application::getInstance() { return g_app; }

void Application::initContextAttributes() { setContextAttributes(ContextAttributes{}); }
void Application::setContextAttributes(const ContextAttributes& a) { g_attrs = a; }
const ContextAttributes& Application::getContextAttributes() { return g_attrs; }

int Application::getCurrentLanguage() {
  return static_cast<int>(languageFromCode(getCurrentLanguageCode()));
}

std::string Application::getCurrentLanguageCode() {
  if (languageCode_) return *languageCode_;
  return systemLanguageCode();
}

void Application::setAnimationInterval(double interval) {
  Director::get().setAnimationInterval(interval);
}

void Application::setWindowedLoop(WindowedLoop loop) { g_windowed = loop; }
Application::WindowedLoop Application::windowedLoop() { return g_windowed; }

// The search paths and the writable directory are set before the key-value store reloads, so keep
// the file settings first. Without a seed option the random source is left as it is, and the
// recorder takes over when no audio device opens.
void Application::prepareServices(const LaunchOptions& o) {
  setStrictChecks(o.strict);
  Files& files = Files::get();
  checkAssetDirs(o.assetDirs);
  files.setSearchPaths(o.assetDirs);
  files.setDataFolder(o.dataFolder);
  if (!o.dataDir.empty()) files.setWritablePath(o.dataDir);
  KeyValueStore::get().setFilePath(std::string());
  KeyValueStore::get().reload();
  if (o.seed) GameRandom::get().seed(*o.seed);
  HostChannel::get().install();
  if (!AudioEngine::get().openDevice()) AudioEngine::get().useRecorder();
}

// An unregistered name and a factory that returns null fail the same way. True means the scene was
// handed to the director, which can still drop it if another change is under way.
bool Application::startNamedScene(const std::string& layerClass) {
  SceneRegistry& reg = SceneRegistry::get();
  Scene* s = reg.has(layerClass) ? reg.make(layerClass) : nullptr;
  if (!s) {
    logLine("main", "unknown scene " + layerClass);
    noteFailure("unknown scene " + layerClass);
    return false;
  }
  Director::get().replaceScene(s);
  return true;
}

int Application::run(const LaunchOptions& options) {
  // Before any renderer is made, windowed or headless.
  tuneAllocator();
  if (!options.headless) {
    if (!options.scriptPath.empty()) {
      logLine("main", "a script runs headless: running without a window");
    } else if (!g_windowed) {
      logLine("main", "no window support in this build: running headless");
    } else {
      // Clearing the code makes a windowed run read the system locale at each query; a language
      // given on the command line pins it instead.
      if (!options.languageGiven) languageCode_.reset();
      else languageCode_ = options.language;
      int rc = g_windowed(*this, options);
      if (rc != kNoWindow) return rc;
      logLine("main", "no window could be made: running headless");
    }
  }
  return runHeadless(*this, options);
}

}  // namespace tide
