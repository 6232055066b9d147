#include "driver/script_runner.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/director.h"
#include "core/log.h"
#include "core/scene.h"
#include "core/trace.h"
#include "driver/command_line.h"
#include "input/listener.h"

namespace tide {

namespace {

void drag(HeadlessDriver& d, Vec2 from, Vec2 to, double seconds) {
  const long long n = std::max(1LL, d.framesFor(seconds));
  d.touchDown(from);
  for (long long i = 1; i <= n; ++i) {
    d.step(1);
    float f = float(double(i) / double(n));
    d.touchMove(Vec2(from.x + (to.x - from.x) * f, from.y + (to.y - from.y) * f));
  }
  d.step(1);
  d.touchUp(to);
}

// The monkey's own generator (splitmix64): stable across platforms and builds.
class MonkeyRandom {
 public:
  explicit MonkeyRandom(uint32_t seed) : state_(0x9E3779B97F4A7C15ull ^ seed) {}
  uint64_t next() {
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  double unit() { return double(next() >> 11) * (1.0 / 9007199254740992.0); }  // [0, 1)
  int between(int lo, int hi) { return lo + int(next() % uint64_t(hi - lo + 1)); }

 private:
  uint64_t state_;
};

// With `stay`: the scene the run started in, made again through the scene
// registry (as `--scene` makes it) whenever the run finds another scene running
// and no change pending or under way. A change away from it is let run out
// first, as events sent meanwhile would land nowhere. It draws nothing from the
// monkey's generator, so the events stay those of the seed.
class SceneKeeper {
 public:
  SceneKeeper(HeadlessDriver& d, bool on) : d_(d) {
    if (!on) return;
    home_ = d.pendingScene().empty() ? d.runningLayerClass() : d.pendingScene();
    if (SceneRegistry::get().has(home_)) return;
    logLine("monkey", "cannot stay in " + home_ + ": it is not a registered scene");
    noteFailure("monkey stay in unregistered scene " + home_);
    home_.clear();
  }

  // Before event n: brings the starting scene back if it was left; the frame
  // after the request enters it.
  void keep(unsigned n) {
    if (home_.empty()) return;
    if (leaving()) d_.runUntil([this] { return !leaving(); }, d_.framesFor(kMaxChangeSeconds));
    if (d_.inTransition() || !d_.pendingScene().empty()) return;
    const std::string now = d_.runningLayerClass();
    if (now == home_) return;
    TraceRecord("monkey").integer("n", n).str("op", "return").str("from", now).str("scene", home_).emit();
    Application::startNamedScene(home_);
    d_.step(1);
  }

 private:
  static constexpr double kMaxChangeSeconds = 10;
  bool leaving() const {
    const std::string pending = d_.pendingScene();
    if (!pending.empty()) return pending != home_;
    return d_.inTransition() && d_.runningLayerClass() != home_;
  }

 private:
  HeadlessDriver& d_;
  std::string home_;
};

}  // namespace

void runCommand(HeadlessDriver& d, const ScriptCommand& c) {
  using K = ScriptCommand::Kind;
  switch (c.kind) {
    case K::Wait: d.advance(c.seconds); break;
    case K::Down: d.touch(TouchPhase::Began, c.id, Vec2(float(c.x), float(c.y))); break;
    case K::Move: d.touch(TouchPhase::Moved, c.id, Vec2(float(c.x), float(c.y))); break;
    case K::Up: d.touch(TouchPhase::Ended, c.id, Vec2(float(c.x), float(c.y))); break;
    case K::Tap: d.tap(Vec2(float(c.x), float(c.y))); break;
    case K::Drag:
      drag(d, Vec2(float(c.x), float(c.y)), Vec2(float(c.x2), float(c.y2)), c.seconds);
      break;
    case K::KeyBack: d.key(kKeyBack); break;
    case K::Background: d.background(); break;
    case K::Foreground: d.foreground(); break;
    case K::Callback: d.hostCallback(c.name, c.text); break;
    case K::Random: d.queueRandom(c.values); break;
    case K::Shot: d.screenshot(c.name); break;
    case K::Monkey: runMonkey(d, c.events, c.seed, c.noBack, c.stay); break;
  }
}

// A trace that can no longer be written ends the run: its file would miss
// what the run goes on to do.
void runScript(HeadlessDriver& d, const std::vector<ScriptCommand>& commands) {
  for (const ScriptCommand& c : commands) {
    if (Trace::get().failed()) return;
    runCommand(d, c);
  }
  d.step(1);
}

void runMonkey(HeadlessDriver& d, unsigned events, uint32_t seed, bool noBack, bool stay) {
  MonkeyRandom r(seed);
  SceneKeeper keeper(d, stay);
  Size win = Director::get().getWinSize();
  auto point = [&] { return Vec2(float(r.unit() * win.width), float(r.unit() * win.height)); };
  for (unsigned i = 0; i < events && !Trace::get().failed(); ++i) {
    keeper.keep(i);
    double pick = r.unit();
    // Without back keys their share (0.85 to 0.95) goes to taps; drags keep theirs.
    const bool backShare = pick >= 0.85 && pick < 0.95;
    if (pick < 0.55 || (noBack && backShare)) {
      Vec2 p = point();
      TraceRecord("monkey").integer("n", i).str("op", "tap").emit();
      d.tap(p);
    } else if (pick < 0.85) {
      Vec2 a = point(), b = point();
      double seconds = 0.1 + 0.5 * r.unit();
      TraceRecord("monkey").integer("n", i).str("op", "drag").emit();
      drag(d, a, b, seconds);
    } else if (pick < 0.95) {
      TraceRecord("monkey").integer("n", i).str("op", "back").emit();
      d.key(kKeyBack);
    } else {
      TraceRecord("monkey").integer("n", i).str("op", "background").emit();
      d.background();
      d.step(r.between(1, 30));
      d.foreground();
    }
    d.step(r.between(2, 6));
  }
}

int runHeadless(Application& app, const LaunchOptions& o) {
  if (!o.tracePath.empty() && !Trace::get().open(o.tracePath)) {
    logLine("main", "cannot write the trace " + o.tracePath);
    return kExitBadInput;
  }

  std::vector<ScriptCommand> commands;
  if (!o.scriptPath.empty()) {
    // A directory opens as a stream that reads nothing: it is no script.
    std::error_code ec;
    const bool isDir = std::filesystem::is_directory(o.scriptPath, ec);
    std::ifstream in(o.scriptPath, std::ios::binary);
    // Read one byte past the limit, no more: a script without end (a device,
    // a pipe that never closes) is refused rather than read until memory runs out.
    std::string text;
    char chunk[64 * 1024];
    while (in && !isDir && text.size() <= kMaxScriptBytes) {
      in.read(chunk, sizeof chunk);
      text.append(chunk, std::size_t(in.gcount()));
    }
    const bool tooLarge = text.size() > kMaxScriptBytes;
    if (!in.is_open() || isDir || in.bad() || tooLarge) {
      logLine("main", "cannot read the script " + o.scriptPath +
                          (isDir      ? ": it is a directory"
                           : tooLarge ? format(": it is larger than %zu bytes", kMaxScriptBytes)
                                      : ""));
      Trace::get().close();
      return kExitBadInput;
    }
    ScriptError err;
    if (!parseScript(text, commands, err)) {
      logLine("main", format("%s:%d: %s", o.scriptPath.c_str(), err.line, err.message.c_str()));
      Trace::get().close();
      return kExitBadInput;
    }
  }

  HeadlessConfig cfg;
  cfg.frame = o.frame;
  cfg.language = o.language;
  cfg.assetDirs = o.assetDirs;
  cfg.writableDir = o.dataDir.empty() ? defaultDataDir(o.dataFolder) : o.dataDir;
  cfg.tempPrefix = o.productName;
  cfg.seed = o.seed;
  cfg.strict = o.strict;
  int rc = kExitOk;
  {
    HeadlessDriver driver(cfg, app);
    // The run's trace goes only to its file: nothing of it is kept in memory.
    driver.trace().keepNothing();
    if (!driver.launch()) logLine("main", "the application did not finish launching");
    if (!o.scene.empty()) Application::startNamedScene(o.scene);
    if (!o.scriptPath.empty()) runScript(driver, commands);
    if (driver.failed()) {
      logLine("main", format("strict run failed: %d failure(s)", driver.failures()));
      rc = kExitStrictFailure;
    }
  }
  const std::string tracePath = Trace::get().path();
  if (!Trace::get().close()) {
    logLine("main", "cannot write the trace " + tracePath + ": " + Trace::get().error());
    rc = kExitBadInput;
  }
  return rc;
}

}  // namespace tide
