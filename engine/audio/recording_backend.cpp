// The recorder: keeps each clip's played time on the director's clock and ends
// it after its decoded length. Paused clips do not advance.
#include <map>

#include "audio/audio_backend.h"
#include "audio/audio_engine.h"

namespace tide {

namespace {

// Summed frame times can land a hair under the decoded length: thirty steps of 1/60 s may add up
// to slightly less than 0.5. The tolerance lets a 0.5 s clip end at that poll instead of one frame
// later.
constexpr double kEps = 1e-6;

// Time is added lazily, so `played` is stale between calls: advance() has to run before `paused`
// is switched on or ended() is asked.
struct Clock {
  double length = 0;  // seconds; < 0 never ends (looping)
  double played = 0;
  double since = 0;   // clock value `played` was last brought up to
  bool paused = false;

  // `since` moves even while paused, which discards the paused span. With played 2 and since 10,
  // advance(13) gives played 5 when running, but leaves 2 when paused.
  void advance(double now) {
    if (!paused && now > since) played += now - since;
    since = now;
  }
  bool ended() const { return length >= 0 && played >= length - kEps; }
};

class RecordingBackend : public AudioBackend {
 public:
  explicit RecordingBackend(AudioEngine& e) : engine_(e) {}
  const char* name() const override { return "recorder"; }

  bool playEffect(int id, const std::string& path, bool loop, float, float, float, double now,
                  std::string& why) override {
    double len = engine_.clipLength(path);
    // Rejected before the map is touched, so an effect already stored under this id keeps its
    // clock.
    if (len < 0) {
      why = "not a readable MP3";
      return false;
    }
    effects_[id] = Clock{loop ? -1.0 : len, 0, now, false};
    return true;
  }
  void stopEffect(int id) override { effects_.erase(id); }
  void pauseAll(double now) override {
    for (auto& [id, c] : effects_) {
      // Must come before the flag is set, or the time played since the last poll would be lost.
      c.advance(now);
      c.paused = true;
    }
  }
  void resumeAll(double now) override {
    for (auto& [id, c] : effects_) {
      c.since = now;
      c.paused = false;
    }
  }
  void setEffectLevel(int, float) override {}

  bool playMusic(const std::string& path, bool loop, double now, std::string& why) override {
    double len = engine_.clipLength(path);
    if (len < 0) {
      why = "not a readable MP3";
      return false;
    }
    music_ = Clock{loop ? -1.0 : len, 0, now, false};
    hasMusic_ = true;
    return true;
  }
  void stopMusic() override { hasMusic_ = false; }
  void pauseMusic(double now) override {
    music_.advance(now);
    music_.paused = true;
  }
  void resumeMusic(double now) override {
    music_.since = now;
    music_.paused = false;
  }
  void setMusicVolume(float) override {}

  // Appends finished effect ids in ascending order without clearing `ended`. The result concerns
  // music alone and is true once per ended track, because hasMusic_ is dropped at that moment.
  bool poll(double now, std::vector<int>& ended) override {
    for (auto it = effects_.begin(); it != effects_.end();) {
      it->second.advance(now);
      if (it->second.ended()) {
        ended.push_back(it->first);
        it = effects_.erase(it);
      } else {
        ++it;
      }
    }
    if (!hasMusic_) return false;
    music_.advance(now);
    if (!music_.ended()) return false;
    hasMusic_ = false;
    return true;
  }

 private:
  AudioEngine& engine_;
  std::map<int, Clock> effects_;
  Clock music_;
  bool hasMusic_ = false;
};

}  // namespace

std::unique_ptr<AudioBackend> makeRecordingBackend(AudioEngine& engine) {
  return std::make_unique<RecordingBackend>(engine);
}

}  // namespace tide
