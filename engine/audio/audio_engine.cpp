/*
 * Keeps the engine's own record of playing effects, the music track and volumes, and forwards each
 * action to the current back end. A play resolves the name to a path, starts it on the back end,
 * and only then updates the record and writes a trace. Natural ends travel the other way: the
 * end-of-frame pump calls update(), which polls the back end and drops what has ended. Switching
 * back ends goes through reset(), so the record and the back end start out empty together.
 */
#include "audio/audio_engine.h"

#include <mpg123.h>

#include <algorithm>

#include "audio/audio_backend.h"
#include "core/director.h"
#include "core/log.h"
#include "core/trace.h"
#include "store/files.h"

namespace tide {

namespace {

float clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
double now() { return Director::get().time(); }

// Samples / rate of a whole MP3, gapless (encoder delay and padding removed).
double decodeLength(const std::string& path) {
  // The library is initialised once, on the first call; a failure is remembered and makes every
  // later call return -1.
  static const bool ready = mpg123_init() == MPG123_OK;
  if (!ready) return -1;
  int err = 0;
  mpg123_handle* h = mpg123_new(nullptr, &err);
  if (!h) return -1;
  double seconds = -1;
  mpg123_param(h, MPG123_ADD_FLAGS, MPG123_QUIET | MPG123_GAPLESS, 0);
  if (mpg123_open(h, path.c_str()) == MPG123_OK) {
    long rate = 0;
    int channels = 0, encoding = 0;
    // The scan walks the whole file, so the length below is an exact sample count rather than an
    // estimate from the headers.
    if (mpg123_scan(h) == MPG123_OK &&
        mpg123_getformat(h, &rate, &channels, &encoding) == MPG123_OK && rate > 0) {
      off_t samples = mpg123_length(h);
      if (samples > 0) seconds = double(samples) / double(rate);
    }
    mpg123_close(h);
  }
  mpg123_delete(h);
  return seconds;
}

}  // namespace

AudioEngine& AudioEngine::get() {
  static AudioEngine engine;
  return engine;
}

// Other methods use backend_ without a null check, so it is set here. It is the first member, so
// the maps are not yet constructed while the factory runs: it may keep the reference but must not
// use the engine.
AudioEngine::AudioEngine() : backend_(makeRecordingBackend(*this)) {}

// Defined here because AudioBackend is only forward-declared in the header, and unique_ptr needs
// the full type to delete it.
AudioEngine::~AudioEngine() = default;

std::string AudioEngine::resolve(const std::string& file) {
  return file.empty() ? std::string() : Files::get().fullPathFor(file);
}

bool AudioEngine::openDevice() {
  if (std::string(backend_->name()) == "mixer") return true;  // already open
  std::string why;
  auto mixer = makeMixerBackend(why);
  if (!mixer) {
    logLine("audio", "AudioEngine: no audio device (" + why + "); sounds are recorded, not heard");
    return false;
  }
  // Runs only once the mixer exists, so a failed open leaves current sounds alone. It must precede
  // the swap, while backend_ is still the one that knows the ids.
  reset();
  backend_ = std::move(mixer);
  return true;
}

void AudioEngine::closeDevice() { useRecorder(); }

void AudioEngine::useRecorder() {
  reset();
  backend_ = makeRecordingBackend(*this);
}

const char* AudioEngine::backendName() const { return backend_->name(); }

void AudioEngine::reset() {
  for (auto& [id, e] : effects_) backend_->stopEffect(id);
  effects_.clear();
  backend_->stopMusic();
  music_.clear();
  musicActive_ = musicPaused_ = musicLoop_ = false;
  effectsVolume_ = musicVolume_ = 1;
  backend_->setMusicVolume(1);
  // Lifts an earlier pauseAllEffects(), which the back end alone remembers.
  backend_->resumeAll(now());
}

void AudioEngine::installPump() {
  Director::get().setEndOfFramePump([] { AudioEngine::get().update(); });
}

double AudioEngine::clipLength(const std::string& path) {
  auto it = lengths_.find(path);
  if (it != lengths_.end()) return it->second;
  double len = decodeLength(path);
  // Failures are cached too, so an undecodable file is not tried again.
  lengths_[path] = len;
  return len;
}

// ---- effects -------------------------------------------------------------------------

int AudioEngine::playEffect(const std::string& file, bool loop, float pitch, float pan,
                            float gain) {
  installPump();
  std::string path = resolve(file);
  if (path.empty()) {
    logLine("audio", "AudioEngine: cannot play sound \"" + file + "\": file not found");
    noteFailure("missing sound " + file);
    return 0;
  }
  // Negative gain becomes 0, but there is no upper limit: gain 1.5 at effects volume 0.5 gives
  // level 0.75.
  gain = std::max(gain, 0.0f);
  int id = nextId_;
  std::string why;
  if (!backend_->playEffect(id, path, loop, pitch, pan, effectsVolume_ * gain, now(), why)) {
    logLine("audio", "AudioEngine: cannot play sound \"" + file + "\": " + why);
    noteFailure("unplayable sound " + file);
    return 0;
  }
  // Advanced only after a successful start, so a failed play uses up no id.
  ++nextId_;
  effects_[id] = Effect{file, loop, gain};
  TraceRecord("sound")
      .str("op", "play")
      .str("file", file)
      .boolean("loop", loop)
      .integer("id", id)
      .num("pitch", pitch)
      .num("pan", pan)
      .num("gain", gain)
      .emit();
  return id;
}

void AudioEngine::stopEffect(int id) {
  // An id no longer in the map never reaches the back end, but the request is still traced, with
  // hit false.
  bool hit = effects_.erase(id) != 0;
  if (hit) backend_->stopEffect(id);
  TraceRecord("sound").str("op", "stop").integer("id", id).boolean("hit", hit).emit();
}

void AudioEngine::stopAllEffects() {
  for (auto& [id, e] : effects_) backend_->stopEffect(id);
  effects_.clear();
  TraceRecord("sound").str("op", "stopAll").emit();
}

void AudioEngine::pauseAllEffects() {
  backend_->pauseAll(now());
  TraceRecord("sound").str("op", "pauseAll").emit();
}

void AudioEngine::resumeAllEffects() {
  backend_->resumeAll(now());
  TraceRecord("sound").str("op", "resumeAll").emit();
}

void AudioEngine::setEffectsVolume(float v) {
  effectsVolume_ = clamp01(v);
  // Computed from the stored gain, not the previous level, so muting loses nothing: gain 0.5 goes
  // to 0 at volume 0 and to 0.4 at volume 0.8.
  for (auto& [id, e] : effects_) backend_->setEffectLevel(id, effectsVolume_ * e.gain);
  TraceRecord("sound").str("op", "volume").num("value", effectsVolume_).emit();
}

std::vector<int> AudioEngine::playingEffects() const {
  std::vector<int> ids;
  for (auto& [id, e] : effects_) ids.push_back(id);
  return ids;
}

// ---- music ---------------------------------------------------------------------------

void AudioEngine::playBackgroundMusic(const std::string& file, bool loop) {
  installPump();
  // The old track stops before the new name is resolved, so a failed play leaves no music.
  if (musicActive_) stopBackgroundMusic();
  std::string path = resolve(file);
  // Kept as the reason when the path is empty, since the back end is then not called.
  std::string why = "file not found";
  if (path.empty() || !backend_->playMusic(path, loop, now(), why)) {
    logLine("audio", "AudioEngine: cannot play music \"" + file + "\": " + why);
    noteFailure("missing music " + file);
    return;
  }
  backend_->setMusicVolume(musicVolume_);
  music_ = file;
  musicLoop_ = loop;
  musicActive_ = true;
  musicPaused_ = false;
  TraceRecord("music").str("op", "play").str("file", file).boolean("loop", loop).emit();
}

void AudioEngine::stopBackgroundMusic() {
  if (musicActive_) backend_->stopMusic();
  musicActive_ = musicPaused_ = false;
  music_.clear();
  TraceRecord("music").str("op", "stop").emit();
}

void AudioEngine::pauseBackgroundMusic() {
  // With no track, or one already paused, this returns without a trace record.
  if (!musicActive_ || musicPaused_) return;
  backend_->pauseMusic(now());
  musicPaused_ = true;
  TraceRecord("music").str("op", "pause").emit();
}

void AudioEngine::resumeBackgroundMusic() {
  if (!musicActive_ || !musicPaused_) return;
  backend_->resumeMusic(now());
  musicPaused_ = false;
  TraceRecord("music").str("op", "resume").emit();
}

bool AudioEngine::isBackgroundMusicPlaying() const { return musicActive_ && !musicPaused_; }

void AudioEngine::setBackgroundMusicVolume(float v) {
  musicVolume_ = clamp01(v);
  backend_->setMusicVolume(musicVolume_);
  TraceRecord("music").str("op", "volume").num("value", musicVolume_).emit();
}

// ---- bookkeeping -----------------------------------------------------------------------

void AudioEngine::update() {
  std::vector<int> ended;
  bool musicEnded = backend_->poll(now(), ended);
  for (int id : ended) {
    // Skips ids the engine has already dropped, so an effect gets at most one end record.
    if (effects_.erase(id) == 0) continue;
    TraceRecord("sound").str("op", "end").integer("id", id).emit();
  }
  if (musicEnded && musicActive_) {
    musicActive_ = musicPaused_ = false;
    TraceRecord("music").str("op", "end").str("file", music_).emit();
    // Cleared after the trace record, which still needs the name.
    music_.clear();
  }
}

}  // namespace tide
