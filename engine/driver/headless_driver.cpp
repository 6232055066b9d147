/*
 * Plays the game in-process and reports on it. launch() resets the director, applies the
 * configuration to the process-wide services and starts the application; step() then runs frames,
 * and the injection methods queue input for the dispatcher to deliver. TraceLog collects trace
 * lines through a sink, while the describe functions copy a node's state into plain NodeInfo
 * values. The director and the services are singletons, so two drivers alive at once would disturb
 * each other, and the destructor resets what a run has changed in them.
 */
#include "driver/headless_driver.h"

#include <algorithm>

#include <stdlib.h>

#include <cmath>
#include <filesystem>
#include <system_error>

#include "actions/action.h"
#include "actions/action_manager.h"
#include "audio/audio_engine.h"
#include "core/director.h"
#include "core/host.h"
#include "core/log.h"
#include "core/node.h"
#include "core/random.h"
#include "core/scene.h"
#include "core/trace.h"
#include "gfx/label.h"
#include "gfx/particles.h"
#include "gfx/sdl_render_context.h"
#include "gfx/sprite.h"
#include "gfx/texture.h"
#include "gfx/texture_cache.h"
#include "input/menu.h"
#include "skeleton/skeleton.h"
#include "skeleton/skeleton_data.h"
#include "skeleton/skeleton_node.h"
#include "input/listener.h"
#include "store/files.h"

namespace tide {

DriverHooks& driverHooks() {
  // Created on the first call, so a hook can be installed from another file's static initialiser
  // whatever the order. All drivers share it.
  static DriverHooks hooks;
  return hooks;
}

// ---- trace log ---------------------------------------------------------------

TraceLog::TraceLog() { listen(true); }

TraceLog::~TraceLog() { listen(false); }

// A sink_ of 0 means not listening, so repeated calls neither add a second sink nor remove one
// twice. The sink captures `this` and has to be gone before the log is destroyed.
void TraceLog::listen(bool on) {
  if (on && !sink_) sink_ = Trace::get().addSink([this](const std::string& line) { take(line); });
  if (!on && sink_) {
    Trace::get().removeSink(sink_);
    sink_ = 0;
  }
}

namespace {

// The kind of a record line: {"f":..,"t":..,"ev":"KIND",...}.
std::string_view recordKind(std::string_view line) {
  // A plain text search, as this runs for each incoming line when a filter is set and a full JSON
  // parse would cost more. {"f":1,"t":0.5,"ev":"inject"} gives inject. The result points into
  // `line` and is valid only as long as that is.
  constexpr std::string_view key = "\"ev\":\"";
  std::size_t at = line.find(key);
  if (at == std::string_view::npos) return {};
  at += key.size();
  std::size_t end = line.find('"', at);
  return end == std::string_view::npos ? std::string_view() : line.substr(at, end - at);
}

}  // namespace

void TraceLog::take(const std::string& line) {
  if (!kinds_.empty()) {
    const std::string_view kind = recordKind(line);
    if (std::find(kinds_.begin(), kinds_.end(), kind) == kinds_.end()) return;
  }
  lines_.push_back(line);
  // One line comes in at a time, so dropping one is enough: with a window of 3 holding a, b, c,
  // adding d drops a and raises dropped_ by 1.
  if (window_ && lines_.size() > window_) {
    lines_.pop_front();
    ++dropped_;
  }
}

void TraceLog::keepWindow(std::size_t lines) {
  listen(true);
  kinds_.clear();
  // At least 1, because a window_ of 0 stands for no limit.
  window_ = std::max<std::size_t>(1, lines);
  while (lines_.size() > window_) {
    lines_.pop_front();
    ++dropped_;
  }
}

// Lines that an earlier window dropped do not come back, and dropped_ keeps its count.
void TraceLog::keepAll() {
  listen(true);
  kinds_.clear();
  window_ = 0;
}

void TraceLog::keepOnly(std::vector<std::string> kinds) {
  listen(true);
  kinds_ = std::move(kinds);
  window_ = 0;
  // Applies the filter to the lines already held too, so the log looks the same whether a record
  // came before or after this call. These removals do not count in dropped_.
  std::erase_if(lines_, [this](const std::string& l) {
    return std::find(kinds_.begin(), kinds_.end(), recordKind(l)) == kinds_.end();
  });
}

// Leaves the window, the kinds and dropped_ as they are; calling one of the other keep methods
// starts the listening again.
void TraceLog::keepNothing() {
  listen(false);
  lines_.clear();
}

std::vector<nlohmann::json> TraceLog::records(const std::string& ev) const {
  std::vector<nlohmann::json> out;
  for (const std::string& l : lines_) {
    // The false turns exceptions off: a line that does not parse becomes a discarded value and is
    // skipped.
    nlohmann::json j = nlohmann::json::parse(l, nullptr, false);
    if (j.is_discarded()) continue;
    if (ev.empty() || (j.contains("ev") && j["ev"] == ev)) out.push_back(std::move(j));
  }
  return out;
}

// Parses each held line on every call, which adds up with a large window. Lines that were dropped
// or filtered out are not counted.
std::size_t TraceLog::count(const std::string& ev) const { return records(ev).size(); }

// ---- node queries --------------------------------------------------------------

namespace {

nlohmann::json rectJson(const Rect& r) {
  return nlohmann::json::array({r.origin.x, r.origin.y, r.size.width, r.size.height});
}

// The casts are tried in order and the first match decides the fields, so a subclass of one of
// these types reports the same ones. The null at the end makes toJson() leave out "details".
nlohmann::json detailsOf(const Node* n) {
  using nlohmann::json;
  if (auto* s = dynamic_cast<const Sprite*>(n)) {
    return {{"texture", s->textureSourceName()},
            {"rect", rectJson(s->getTextureRect())},
            {"flipX", s->isFlippedX()},
            {"flipY", s->isFlippedY()}};
  }
  if (auto* l = dynamic_cast<const Label*>(n))
    return {{"text", l->getString()}, {"font", l->getFontName()}, {"size", l->getFontSize()}};
  if (auto* m = dynamic_cast<const Menu*>(n)) {
    // The selected item's index among the menu's children, which stays null when no child is the
    // selected item.
    json selected = nullptr;
    const auto& kids = m->getChildren();
    for (std::size_t k = 0; k < kids.size(); ++k)
      if (kids[k] == m->getSelectedItem()) selected = k;
    return {{"state", m->getState() == Menu::State::Waiting ? "waiting" : "tracking"},
            {"enabled", m->isEnabled()},
            {"selected", selected}};
  }
  if (auto* i = dynamic_cast<const MenuItem*>(n))
    return {{"enabled", i->isEnabled()}, {"selected", i->isSelected()}};
  if (auto* p = dynamic_cast<const ParticleSystem*>(n)) {
    return {{"file", p->getFile()},
            {"active", p->isActive()},
            {"emitting", p->isEmitting()},
            {"count", p->getParticleCount()}};
  }
  if (auto* k = dynamic_cast<const SkeletonNode*>(n)) {
    json tracks = json::array();
    const AnimationState& st = k->getState();
    for (int t = 0; t < AnimationState::kTracks; ++t) {
      const AnimationState::Entry* e = st.current(t);
      // A track that neither plays nor has anything queued is left out, so the array index is not
      // the track number; read "track" for that.
      if (!e && st.queued(t) == 0) continue;
      json tr = {{"track", t}, {"queued", st.queued(t)}};
      if (e && e->animation) {
        tr["name"] = e->animation->name;
        tr["loop"] = e->loop;
        tr["time"] = e->time;
      } else {
        // With nothing playing, or an entry without an animation, the record has a null name and
        // no "loop" or "time".
        tr["name"] = nullptr;
      }
      tracks.push_back(std::move(tr));
    }
    return {{"timeScale", k->getTimeScale()}, {"flipX", k->isFlippedX()}, {"tracks", tracks}};
  }
  return nullptr;
}

}  // namespace

nlohmann::json toJson(const NodeInfo& i) {
  using nlohmann::json;
  json actions = json::array(), timers = json::array(), listeners = json::array(),
       children = json::array();
  for (const ActionInfo& a : i.actions)
    actions.push_back({{"kind", a.kind}, {"elapsed", a.elapsed}, {"duration", a.duration},
                       {"tag", a.tag}});
  for (const Scheduler::TimerInfo& t : i.timers)
    timers.push_back({{"key", t.key}, {"kind", t.kind}, {"due", t.due}, {"interval", t.interval},
                      {"sequence", t.sequence}, {"paused", t.paused}});
  for (const ListenerInfo& l : i.listeners)
    listeners.push_back({{"kind", l.kind}, {"swallow", l.swallow}, {"paused", l.paused},
                         {"claimed", l.claimed}});
  for (const NodeInfo& c : i.children) children.push_back(toJson(c));
  // Inner braces that hold numbers become arrays, since nlohmann::json makes an object only from
  // pairs starting with a string: a position of (3, 4) is written as [3, 4]. The `node` pointer is
  // not written.
  json j = {{"type", i.type},
            {"class", i.className},
            {"tag", i.tag},
            {"name", i.name},
            {"position", {i.position.x, i.position.y}},
            {"anchor", {i.anchor.x, i.anchor.y}},
            {"ignoreAnchor", i.ignoreAnchor},
            {"size", {i.size.width, i.size.height}},
            {"scale", {i.scaleX, i.scaleY}},
            {"rotation", i.rotation},
            {"visible", i.visible},
            {"opacity", i.opacity},
            {"displayedOpacity", i.displayedOpacity},
            {"color", {i.color.r, i.color.g, i.color.b}},
            {"z", i.z},
            {"running", i.running},
            {"actionCount", i.actionCount},
            {"actions", actions},
            {"boundingBox", rectJson(i.boundingBox)},
            {"timers", timers},
            {"listeners", listeners},
            {"children", children}};
  if (!i.details.is_null()) j["details"] = i.details;
  return j;
}

// A snapshot: later changes to the node do not show in it, and `node` is only good while the node
// lives. Null gives a default NodeInfo with a null `node`. The children are left empty;
// describeTree() fills them.
NodeInfo describeNode(const Node* n) {
  NodeInfo i;
  if (!n) return i;
  Director& d = Director::get();
  i.node = n;
  i.type = n->typeName();
  i.className = classNameOf(n);
  i.tag = n->getTag();
  i.name = n->getName();
  i.position = n->getPosition();
  i.anchor = n->getAnchorPoint();
  i.ignoreAnchor = n->isIgnoreAnchorPointForPosition();
  i.size = n->getContentSize();
  i.scaleX = n->getScaleX();
  i.scaleY = n->getScaleY();
  i.rotation = n->getRotation();
  i.visible = n->isVisible();
  i.opacity = n->getOpacity();
  i.displayedOpacity = n->getDisplayedOpacity();
  i.color = n->getColor();
  i.z = n->getLocalZOrder();
  i.running = n->isRunning();
  i.actionCount = n->getNumberOfRunningActions();
  for (const Action* a : d.actionManager().actionsOf(n))
    i.actions.push_back({a->kindName(), a->getElapsed(), a->getDuration(), a->getTag()});
  i.boundingBox = n->getBoundingBox();
  i.timers = d.scheduler().timersOf(n);
  for (EventListener* l : d.dispatcher().listenersFor(n)) {
    ListenerInfo li;
    li.paused = l->isPaused();
    // The kind tells the concrete class, which is what makes the static_cast below valid. Only
    // one-by-one listeners fill in swallow and claimed; the others keep the defaults.
    switch (l->kind()) {
      case EventListener::Kind::TouchOneByOne: {
        auto* t = static_cast<TouchOneByOneListener*>(l);
        li.kind = "one-by-one";
        li.swallow = t->isSwallowTouches();
        li.claimed = t->claimedIds();
        break;
      }
      case EventListener::Kind::TouchAllAtOnce: li.kind = "all-at-once"; break;
      case EventListener::Kind::Keyboard: li.kind = "keyboard"; break;
    }
    i.listeners.push_back(std::move(li));
  }
  i.details = detailsOf(n);
  return i;
}

NodeInfo describeTree(const Node* root) {
  NodeInfo i = describeNode(root);
  if (root)
    for (const Node* c : root->getChildren()) i.children.push_back(describeTree(c));
  return i;
}

namespace {
// Relies on the children being sorted by z, because the first loop stops at the first child that
// is not negative. Children at -2, -1, 0 and 5 give the subtrees of the first two, then the node,
// then the subtrees of the last two.
void collectDrawOrder(const Node* n, std::vector<NodeInfo>& out) {
  const auto& kids = n->getChildren();
  std::size_t k = 0;
  for (; k < kids.size() && kids[k]->getLocalZOrder() < 0; ++k) collectDrawOrder(kids[k], out);
  out.push_back(describeNode(n));
  for (; k < kids.size(); ++k) collectDrawOrder(kids[k], out);
}

// "#12" gives 12 and "#-1" gives -1. "#" alone and "#12a" are no tags, so findPath() looks them up
// as names.
bool parseTag(const std::string& s, int& tag) {
  if (s.size() < 2 || s[0] != '#') return false;
  char* end = nullptr;
  long v = std::strtol(s.c_str() + 1, &end, 10);
  if (*end != '\0') return false;
  tag = int(v);
  return true;
}
}  // namespace

std::vector<NodeInfo> drawOrder(const Node* root) {
  std::vector<NodeInfo> out;
  if (root) collectDrawOrder(root, out);
  return out;
}

Node* findPath(Node* root, const std::string& path) {
  Node* cur = root;
  std::size_t pos = 0;
  // Empty segments are skipped, so "/a//b/" finds the same node as "a/b" and an empty path gives
  // `root` itself. The `<=` lets the position after a trailing slash through, where substr still
  // returns an empty string. A segment that matches no child sets `cur` to null, which ends the
  // loop.
  while (cur && pos <= path.size()) {
    std::size_t slash = path.find('/', pos);
    std::string seg = path.substr(pos, slash == std::string::npos ? std::string::npos : slash - pos);
    if (!seg.empty()) {
      int tag = 0;
      cur = parseTag(seg, tag) ? cur->getChildByTag(tag) : cur->getChildByName(seg);
    }
    if (slash == std::string::npos) break;
    pos = slash + 1;
  }
  return cur;
}

Node* findByName(Node* root, const std::string& name) {
  if (!root) return nullptr;
  if (root->getName() == name) return root;
  for (Node* c : root->getChildren())
    if (Node* f = findByName(c, name)) return f;
  return nullptr;
}

Node* findByTag(Node* root, int tag) {
  if (!root) return nullptr;
  if (root->getTag() == tag) return root;
  for (Node* c : root->getChildren())
    if (Node* f = findByTag(c, tag)) return f;
  return nullptr;
}

// ---- driver ------------------------------------------------------------------

void checkAssetDirs(const std::vector<std::string>& dirs) {
  for (const std::string& dir : dirs) {
    // With an error code, is_directory reports trouble by returning false instead of throwing, so
    // a folder that cannot be examined counts as not found. So does a plain file of that name.
    std::error_code ec;
    if (std::filesystem::is_directory(dir, ec)) continue;
    logLine("driver", "asset folder " + dir + " not found");
    noteFailure("asset folder " + dir);
  }
}

// app_ stays null until launch() calls the factory. The trace log listens from here on, so it also
// catches the records made during launch().
HeadlessDriver::HeadlessDriver(HeadlessConfig config, AppFactory factory)
    : config_(std::move(config)), factory_(std::move(factory)),
      trace_(std::make_unique<TraceLog>()) {
  prepareWritableDir();
}

// factory_ stays empty, which is how teardown() and relaunch() know that the application belongs
// to the caller.
HeadlessDriver::HeadlessDriver(HeadlessConfig config, Application& app)
    : config_(std::move(config)), app_(&app), trace_(std::make_unique<TraceLog>()) {
  prepareWritableDir();
}

HeadlessDriver::~HeadlessDriver() {
  // The director and an owned application go first, so the application's destructor runs before
  // the services are reset.
  teardown();
  // Leave the process's services as a fresh one would have them.
  HostChannel::get().reset();
  AudioEngine::get().reset();
  GameRandom::get().reset();
  KeyValueStore::get().setFilePath(std::string());
  KeyValueStore::get().setSyncedWrites(true);
  Files::get().reset();
  if (TextureCache::get().size()) TextureCache::get().removeAllTextures();
  // Only a directory made by this driver is deleted; a configured one stays with its files. The
  // error code keeps a failed removal from throwing out of the destructor.
  if (tempDir_) {
    std::error_code ec;
    std::filesystem::remove_all(writable_, ec);
  }
}

void HeadlessDriver::prepareWritableDir() {
  writable_ = config_.writableDir;
  if (writable_.empty()) {
    std::string tmpl =
        (std::filesystem::temp_directory_path() / (config_.tempPrefix + "-XXXXXX")).string();
    // mkdtemp replaces the six X's in place, so `tmpl` holds the real name afterwards: the prefix
    // "tide" gives "tide-" and six characters.
    if (mkdtemp(tmpl.data())) {
      writable_ = tmpl;
      tempDir_ = true;
    } else {
      logLine("driver", "cannot make a temporary writable directory " + tmpl);
      // tempDir_ stays false here, so the destructor does not delete the current directory.
      writable_ = ".";
    }
  } else {
    std::error_code ec;
    std::filesystem::create_directories(writable_, ec);
    if (ec) logLine("driver", "cannot make the writable directory " + writable_ + ": " + ec.message());
  }
  if (writable_.back() != '/') writable_ += '/';
  writable_ = Files::absolutePath(writable_);
  // Lets config() show the directory really in use, even when none was configured.
  config_.writableDir = writable_;
}

void HeadlessDriver::teardown() {
  Director::reset();
  owned_.reset();
  // A factory-made application was destroyed just above, so its pointer must not stay. One owned
  // by the caller is kept, ready for another launch().
  if (factory_) app_ = nullptr;
}

bool HeadlessDriver::launch() {
  Director::reset();
  // Comes before configureServices(), so that asset folders found missing there count as failures
  // of this launch.
  resetFailures();
  Director& d = Director::get();
  d.setHeadless(true);
  d.setFixedStep(config_.dt);
  d.setFrameSize(config_.frame);
  // An application that is already there is used again, so calling launch() twice does not make a
  // new one; relaunch() does, by clearing app_ first.
  if (!app_ && factory_) {
    owned_ = factory_();
    app_ = owned_.get();
  }
  if (!app_) {
    logLine("driver", "no application to launch");
    return false;
  }
  app_->setDeviceLanguageCode(config_.language);
  // Must precede both application hooks, which may already read files, the store or random
  // numbers.
  configureServices();
  app_->initContextAttributes();
  return app_->applicationDidFinishLaunching();
}

void HeadlessDriver::configureServices() {
  setStrictChecks(config_.strict);
  Files& files = Files::get();
  checkAssetDirs(config_.assetDirs);
  files.setSearchPaths(config_.assetDirs);
  files.setWritablePath(writable_);
  KeyValueStore& store = KeyValueStore::get();
  store.setFilePath(std::string());
  // Our own temporary directory goes when the driver does: no need to wait for
  // its store writes to reach the disk.
  store.setSyncedWrites(!tempDir_);
  // Only the first launch writes the configured entries, so a relaunch keeps what the game has
  // saved since. They are laid over the existing file: a=1, b=2 there and b=3 configured give a=1,
  // b=3.
  if (!launched_ && !config_.store.empty()) {
    KeyValueStore::Entries entries;
    if (auto old = Files::readPath(store.filePath()))
      if (auto parsed = KeyValueStore::parse(*old)) entries = std::move(*parsed);
    for (const auto& [k, v] : config_.store) entries[k] = v;
    Files::writeFileAtomic(store.filePath(), KeyValueStore::serialize(entries));
  }
  // The entries above went straight to the file, so the store has to read it again to see them.
  store.reload();
  launched_ = true;

  GameRandom& random = GameRandom::get();
  // Reset first, so that neither queued values nor the stream of an earlier launch carry over into
  // this one.
  random.reset();
  if (config_.seed) random.seed(*config_.seed);
  random.queue(config_.randomValues);
  // A fixed seed, set at each launch, so this source starts from the same state whatever the
  // configured seed is.
  PlatformRandom::get().seed(0x5eed);

  HostChannel& host = HostChannel::get();
  host.reset();
  for (const std::string& m : config_.missingHostMethods) {
    // Splits at the last dot, as the class part may contain dots itself: "a.b.C.show" means method
    // "show" of class "a.b.C". A name without a dot is marked with an empty class.
    std::size_t dot = m.rfind('.');
    if (dot == std::string::npos) host.markMissing(std::string(), m);
    else host.markMissing(m.substr(0, dot), m.substr(dot + 1));
  }
  host.install();

  AudioEngine& audio = AudioEngine::get();
  audio.reset();
  audio.useRecorder();
  // A launch starts like a new process: no pictures loaded yet.
  if (TextureCache::get().size()) TextureCache::get().removeAllTextures();
}

bool HeadlessDriver::relaunch() {
  if (!factory_) {
    logLine("driver", "relaunch needs an application factory");
    return false;
  }
  // The old application is destroyed before the factory makes the next, so the two do not overlap.
  // launched_ stays true, which keeps configureServices() from writing the configured store
  // entries again.
  teardown();
  return launch();
}

void HeadlessDriver::step(long long frames) {
  Director& d = Director::get();
  for (long long i = 0; i < frames; ++i) {
    d.stepFrame();
    if (afterFrame_) afterFrame_();
  }
}

long long HeadlessDriver::framesFor(double seconds) const {
  // Written as a negation so that NaN gives 0 as well.
  if (!(seconds > 0)) return 0;
  // At a dt of 1/60, 0.5 seconds are 30 frames, while 0.005 seconds are 0.3 of a frame and round
  // to none.
  return std::llround(seconds / config_.dt);
}

void HeadlessDriver::advance(double seconds) { step(framesFor(seconds)); }

bool HeadlessDriver::runUntil(const std::function<bool()>& pred, long long maxFrames) {
  for (long long i = 0; i < maxFrames; ++i) {
    if (pred()) return true;
    step(1);
  }
  // Checks once more after the last frame, so a condition that this frame fulfils still counts. A
  // maxFrames of 0 only tests the condition.
  return pred();
}

void HeadlessDriver::pause() { Director::get().pause(); }
void HeadlessDriver::resume() { Director::get().resume(); }

void HeadlessDriver::loseFocus() { Director::get().dispatcher().cancelAllTouches(); }

void HeadlessDriver::background() {
  // Done before the application's hook, so the game hears of the cancelled touches first.
  loseFocus();
  TraceRecord("app").str("op", "background").emit();
  if (app_) app_->applicationDidEnterBackground();
}

void HeadlessDriver::foreground() {
  TraceRecord("app").str("op", "foreground").emit();
  if (app_) app_->applicationWillEnterForeground();
}

void HeadlessDriver::touch(TouchPhase phase, int id, Vec2 p, Space space) {
  Director& d = Director::get();
  TouchInput t;
  t.id = id;
  // The caller gives the point in one space and the other is derived from it, so the queued touch
  // carries both. The trace record below uses the design point in either case.
  if (space == Space::Design) {
    t.location = p;
    t.view = d.convertToUI(p);
  } else {
    t.view = p;
    t.location = d.convertToGL(p);
  }
  // Indexed by the phase's numeric value, so the names must keep the order of TouchPhase.
  static const char* const ops[] = {"down", "move", "up", "cancel"};
  TraceRecord("inject")
      .str("op", ops[int(phase)])
      .integer("id", id)
      .num("x", t.location.x)
      .num("y", t.location.y)
      .emit();
  d.dispatcher().queueTouch(phase, t);
}

// Only the down has been delivered on return; the tap is complete once the caller steps another
// frame. This also runs a frame by itself, unlike the other injection methods.
void HeadlessDriver::tap(Vec2 p, int id) {
  touchDown(p, id);
  step(1);
  touchUp(p, id);
}

void HeadlessDriver::keyPress(int code) {
  TraceRecord("inject").str("op", "key").integer("code", code).boolean("pressed", true).emit();
  Director::get().dispatcher().queueKey(code, true);
}

void HeadlessDriver::keyRelease(int code) {
  TraceRecord("inject").str("op", "key").integer("code", code).boolean("pressed", false).emit();
  Director::get().dispatcher().queueKey(code, false);
}

void HeadlessDriver::key(int code) {
  keyPress(code);
  keyRelease(code);
}

void HeadlessDriver::hostCallback(const std::string& name, const std::optional<std::string>& text) {
  // No text and empty text arrive as the same empty string.
  HostChannel::get().post(name, text.value_or(std::string()));
}

void HeadlessDriver::queueRandom(const std::vector<uint32_t>& values) {
  GameRandom::get().queue(values);
}

bool HeadlessDriver::screenshot(const std::string& path) {
  // An installed hook replaces saveScreenshot() entirely: when it returns false, that is the
  // answer and nothing else is tried.
  if (auto& hooks = driverHooks(); hooks.screenshot) return hooks.screenshot(path);
  return saveScreenshot(path);
}

Scene* HeadlessDriver::runningScene() const { return Director::get().getRunningScene(); }

std::string HeadlessDriver::runningLayerClass() const {
  Scene* s = runningScene();
  return s ? s->layerClassName() : std::string();
}

bool HeadlessDriver::inTransition() const { return Director::get().getRunningTransition(); }

std::string HeadlessDriver::transitionKind() const {
  TransitionScene* t = Director::get().getRunningTransition();
  return t ? t->kindName() : std::string();
}

double HeadlessDriver::transitionElapsed() const {
  TransitionScene* t = Director::get().getRunningTransition();
  // 0 may also mean a transition that has just begun; inTransition() tells the two apart.
  return t ? t->elapsed() : 0.0;
}

std::string HeadlessDriver::pendingScene() const {
  Scene* s = Director::get().getPendingScene();
  return s ? s->layerClassName() : std::string();
}

bool HeadlessDriver::inputEnabled() const { return Director::get().dispatcher().isEnabled(); }
bool HeadlessDriver::inputBlocked() const {
  return Director::get().dispatcher().isTransitionBlocked();
}
bool HeadlessDriver::multiTouch() const {
  return Director::get().dispatcher().isMultiTouchEnabled();
}
uint64_t HeadlessDriver::frame() const { return Director::get().frame(); }
double HeadlessDriver::time() const { return Director::get().time(); }
// Counted from the last launch(), which starts by clearing the failures.
int HeadlessDriver::failures() const { return failureCount(); }

// The path starts below the running scene, so the scene's own name is not part of it. Without a
// running scene the result is null.
Node* HeadlessDriver::find(const std::string& path) const { return findPath(runningScene(), path); }

}  // namespace tide
