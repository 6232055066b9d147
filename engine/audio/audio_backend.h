#pragma once
// What the audio engine asks of a back end. The engine keeps ids, volumes and
// the trace; a back end plays (or pretends to) and reports natural ends.
#include <memory>
#include <string>
#include <vector>

namespace tide {

class AudioEngine;

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  virtual const char* name() const = 0;

  // `now` is the director's clock. On failure returns false and says why.
  virtual bool playEffect(int id, const std::string& path, bool loop, float pitch, float pan,
                          float level, double now, std::string& why) = 0;
  virtual void stopEffect(int id) = 0;
  virtual void pauseAll(double now) = 0;
  virtual void resumeAll(double now) = 0;
  // level = effects volume × the effect's gain
  virtual void setEffectLevel(int id, float level) = 0;

  virtual bool playMusic(const std::string& path, bool loop, double now, std::string& why) = 0;
  virtual void stopMusic() = 0;
  virtual void pauseMusic(double now) = 0;
  virtual void resumeMusic(double now) = 0;
  virtual void setMusicVolume(float v) = 0;

  // Appends the effects that ended by themselves; true when the music ended.
  virtual bool poll(double now, std::vector<int>& ended) = 0;
};

// Plays nothing; clip lengths come from the decoded files.
std::unique_ptr<AudioBackend> makeRecordingBackend(AudioEngine& engine);
// SDL2_mixer on an open device; null (with `why`) when no device opens.
std::unique_ptr<AudioBackend> makeMixerBackend(std::string& why);

}  // namespace tide
