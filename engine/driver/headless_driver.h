#pragma once
// The in-process headless driver: configures a run (frame, language, folders,
// store, random source, host, strict mode, dt), launches the application, steps
// frames, injects input and answers queries about the scene graph. Tests and the
// script runner play the game through it. No wall clock, audio device or window.
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/application.h"
#include "core/scheduler.h"
#include "core/types.h"
#include "input/dispatcher.h"
#include "store/key_value_store.h"

namespace tide {

class Node;
class Scene;

using StoreValue = KeyValueStore::Value;

struct HeadlessConfig {
  Size frame{1024, 768};                 // device frame in pixels
  std::string language = "en";          // device language code ("" allowed)
  std::vector<std::string> assetDirs;    // search paths, in order
  std::string writableDir;               // empty: a fresh temporary directory
  // Written to the store file before the first launch, as a previous run would
  // have left it.
  std::vector<std::pair<std::string, StoreValue>> store;
  std::optional<uint32_t> seed;          // the game's random source
  std::vector<uint32_t> randomValues;    // drawn before the seed's stream
  std::vector<std::string> missingHostMethods;  // "Class.method": calls answer false
  bool strict = false;
  double dt = 1.0 / 60.0;
  std::string tempPrefix = "tide";       // the temporary writable directory's name starts so
};


// Keeps trace lines in memory while it lives, as much as its caller asked for:
// by default a bounded window of the most recent lines, or every line, only
// some record kinds (all of those), or nothing. What is not kept is only
// streamed to the trace file, if one is open, so a long run's memory stays flat.
class TraceLog {
 public:
  static constexpr std::size_t kDefaultWindow = 20000;  // lines

  TraceLog();
  ~TraceLog();
  TraceLog(const TraceLog&) = delete;
  TraceLog& operator=(const TraceLog&) = delete;

  // The most recent `lines` lines (older ones are dropped).
  void keepWindow(std::size_t lines);
  // Every line, however many.
  void keepAll();
  // Every line of these kinds ("ev"), and nothing else.
  void keepOnly(std::vector<std::string> kinds);
  // Nothing: the log stops listening, so without a trace file no record is built.
  void keepNothing();

  const std::deque<std::string>& lines() const { return lines_; }
  // Lines dropped from the window so far.
  std::size_t dropped() const { return dropped_; }
  // Parsed records, all or those whose "ev" is `ev`.
  std::vector<nlohmann::json> records(const std::string& ev = {}) const;
  std::size_t count(const std::string& ev) const;
  void clear() { lines_.clear(); }

 private:
  void listen(bool on);
  void take(const std::string& line);

  int sink_ = 0;
  std::size_t window_ = kDefaultWindow;  // 0: no limit
  std::vector<std::string> kinds_;        // empty: every kind
  std::deque<std::string> lines_;
  std::size_t dropped_ = 0;
};

struct ActionInfo {
  std::string kind;
  double elapsed = 0;
  double duration = 0;
  int tag = -1;
};

struct ListenerInfo {
  std::string kind;  // "one-by-one", "all-at-once", "keyboard"
  bool swallow = false;
  bool paused = false;
  std::vector<int> claimed;
};

// A node's state as the queries report it.
struct NodeInfo {
  const Node* node = nullptr;
  std::string type;       // typeName(): "Node", "Sprite", ...
  std::string className;  // the dynamic class ("Phase1")
  int tag = -1;
  std::string name;
  Vec2 position, anchor;
  bool ignoreAnchor = false;
  Size size;
  float scaleX = 1, scaleY = 1, rotation = 0;
  bool visible = true;
  int opacity = 255, displayedOpacity = 255;
  Color3B color;
  int z = 0;
  bool running = false;
  std::size_t actionCount = 0;
  std::vector<ActionInfo> actions;
  Rect boundingBox;
  std::vector<Scheduler::TimerInfo> timers;
  std::vector<ListenerInfo> listeners;
  // What the node's own type adds: sprites {texture, rect [x, y, w, h], flipX,
  // flipY}; labels {text, font, size}; menus {state, enabled, selected (index
  // or null)}; menu items {enabled, selected}; particle systems {file, active,
  // emitting, count}; skeletons {timeScale, flipX, tracks [{track, name, loop,
  // time, queued}]}. Null for other nodes.
  nlohmann::json details;
  std::vector<NodeInfo> children;  // in child order (filled by describeTree)
};

NodeInfo describeNode(const Node* n);
NodeInfo describeTree(const Node* root);
// The description as JSON, children included (diagnostics, failing tests).
nlohmann::json toJson(const NodeInfo& info);
// The subtree flattened in draw order: children at z < 0, the node, then z >= 0.
std::vector<NodeInfo> drawOrder(const Node* root);
// Follows a path of direct children from `root`: "name/#12/other" (#N is a tag).
Node* findPath(Node* root, const std::string& path);
// The first node in child order (depth first, `root` included) with that name or tag.
Node* findByName(Node* root, const std::string& name);
Node* findByTag(Node* root, int tag);

// What the pictures module installs for the driver.
struct DriverHooks {
  // Writes a PNG of the screen; false on failure.
  std::function<bool(const std::string& path)> screenshot;
};
DriverHooks& driverHooks();

// Logs each asset folder that does not exist and counts it as a failure (a
// strict run then fails).
void checkAssetDirs(const std::vector<std::string>& dirs);

class HeadlessDriver {
 public:
  using AppFactory = std::function<std::unique_ptr<Application>()>;
  enum class Space { Design, View };

  // The driver makes (and remakes, on relaunch) the application with `factory`.
  HeadlessDriver(HeadlessConfig config, AppFactory factory);
  // The driver runs an application it does not own (the executable's).
  HeadlessDriver(HeadlessConfig config, Application& app);
  ~HeadlessDriver();
  HeadlessDriver(const HeadlessDriver&) = delete;
  HeadlessDriver& operator=(const HeadlessDriver&) = delete;

  const HeadlessConfig& config() const { return config_; }
  Application* app() const { return app_; }
  TraceLog& trace() { return *trace_; }
  // The writable directory in use, ending with '/'.
  const std::string& writableDir() const { return writable_; }

  // ---- stepping --------------------------------------------------------------
  // Resets the director and the platform's services, applies the configuration
  // (search paths, writable directory, store, random source, host, audio
  // recorder) and runs the application's surface and launch hooks.
  bool launch();
  // Ends the running application and launches a new one from the factory; the
  // writable directory (and so the store) is kept.
  bool relaunch();
  void step(long long frames = 1);
  // Called after each stepped frame (benchmarks draw the screen there); empty: none.
  void setAfterFrame(std::function<void()> f) { afterFrame_ = std::move(f); }
  // Whole frames: round(seconds / dt).
  void advance(double seconds);
  // Steps until pred() holds (checked before each frame) or `maxFrames` ran;
  // returns whether it held.
  bool runUntil(const std::function<bool()>& pred, long long maxFrames);
  // round(seconds / dt), counted in 64 bits; 0 for no or negative time.
  long long framesFor(double seconds) const;
  void pause();
  void resume();
  // The application's hooks; the platform pauses nothing itself. Going to the
  // background loses focus, which cancels the touches that are down.
  void background();
  void foreground();
  void loseFocus();

  // ---- injection -------------------------------------------------------------
  // Queued; the next frame delivers them, same-phase events forming one batch.
  void touch(TouchPhase phase, int id, Vec2 p, Space space = Space::Design);
  void touchDown(Vec2 p, int id = 0) { touch(TouchPhase::Began, id, p); }
  void touchMove(Vec2 p, int id = 0) { touch(TouchPhase::Moved, id, p); }
  void touchUp(Vec2 p, int id = 0) { touch(TouchPhase::Ended, id, p); }
  void touchCancel(Vec2 p, int id = 0) { touch(TouchPhase::Cancelled, id, p); }
  // Down, one frame, up (the up is queued for the next frame).
  void tap(Vec2 p, int id = 0);
  void keyPress(int code);
  void keyRelease(int code);
  // Press and release in one frame.
  void key(int code);
  void hostCallback(const std::string& name, const std::optional<std::string>& text = {});
  void queueRandom(const std::vector<uint32_t>& values);
  // A PNG of the screen (the design area at 1024 x 768); false (with a log
  // line) on failure.
  bool screenshot(const std::string& path);

  // ---- queries ---------------------------------------------------------------
  Scene* runningScene() const;
  // Layer class of the running scene (a transition's incoming scene), or "".
  std::string runningLayerClass() const;
  bool inTransition() const;
  std::string transitionKind() const;  // "" when none runs
  double transitionElapsed() const;
  std::string pendingScene() const;    // layer class of the pending request, or ""
  bool inputEnabled() const;
  bool inputBlocked() const;
  bool multiTouch() const;
  uint64_t frame() const;
  double time() const;
  // Strict mode: whether failures (missing assets, assertions) were noted.
  int failures() const;
  bool failed() const { return config_.strict && failures() > 0; }

  Node* find(const std::string& path) const;

 private:
  void teardown();
  void prepareWritableDir();
  void configureServices();

  HeadlessConfig config_;
  AppFactory factory_;
  std::unique_ptr<Application> owned_;
  Application* app_ = nullptr;
  std::unique_ptr<TraceLog> trace_;
  std::string writable_;
  bool tempDir_ = false;
  bool launched_ = false;
  std::function<void()> afterFrame_;
};

}  // namespace tide
