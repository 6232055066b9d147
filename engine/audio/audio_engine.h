#pragma once
// Sound effects and one background music track. One per process.
//
// Two back ends: the mixer (SDL2_mixer, a real device) and the recorder, which
// plays nothing and only keeps time on the director's clock, so that a clip
// that is not looping ends by itself after its decoded length. Every operation
// writes a "sound" or "music" trace record whatever the back end.
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace tide {

class AudioBackend;

class AudioEngine {
 public:
  static AudioEngine& get();

  // Opens the audio device through SDL2_mixer. Without a device it logs so and
  // stays on the recorder. Call before the first sound.
  bool openDevice();
  void closeDevice();
  // Back to the recorder (the headless default).
  void useRecorder();
  const char* backendName() const;

  // Silent teardown between tests: stops everything without trace records,
  // volumes back to 1. Ids stay process-unique.
  void reset();

  // ---- effects ---------------------------------------------------------------
  // A process-unique non-zero id, or 0 with a log line when the clip cannot play.
  int playEffect(const std::string& file, bool loop = false, float pitch = 1, float pan = 0,
                 float gain = 1);
  // Harmless on finished, unknown and 0 ids.
  void stopEffect(int id);
  void stopAllEffects();
  void pauseAllEffects();
  void resumeAllEffects();
  // 0..1, for playing and future effects. Muted effects still play.
  void setEffectsVolume(float v);
  float getEffectsVolume() const { return effectsVolume_; }
  bool isEffectPlaying(int id) const { return effects_.count(id) != 0; }
  // Ids of effects not yet ended or stopped (paused ones included), oldest first.
  std::vector<int> playingEffects() const;

  // ---- background music ----------------------------------------------------------
  // Replaces the current track.
  void playBackgroundMusic(const std::string& file, bool loop = true);
  void stopBackgroundMusic();
  void pauseBackgroundMusic();
  void resumeBackgroundMusic();
  // A track is loaded, not paused and not at its end. Volume 0 keeps it playing.
  bool isBackgroundMusicPlaying() const;
  // 0..1; survives track changes.
  void setBackgroundMusicVolume(float v);
  float getBackgroundMusicVolume() const { return musicVolume_; }
  // The current track's name, "" when none.
  const std::string& currentMusic() const { return music_; }

  // End-of-frame bookkeeping: natural ends of clips and of the music track.
  // Installed as the director's end-of-frame pump by every play; calling it
  // twice in one frame does nothing more.
  void update();

  // Decoded length of an MP3 in seconds, or a negative value when it cannot be
  // decoded. Cached by path.
  double clipLength(const std::string& path);

 private:
  AudioEngine();
  ~AudioEngine();
  void installPump();
  // The file a sound name stands for, through the search paths; names are
  // exact and case-sensitive. "" when there is none.
  std::string resolve(const std::string& file);

  struct Effect {
    std::string file;
    bool loop = false;
    float gain = 1;
  };

  std::unique_ptr<AudioBackend> backend_;
  std::map<int, Effect> effects_;  // playing (or paused) effects by id
  int nextId_ = 1;
  float effectsVolume_ = 1, musicVolume_ = 1;
  std::string music_;
  bool musicLoop_ = false, musicPaused_ = false, musicActive_ = false;
  std::map<std::string, double> lengths_;
};

}  // namespace tide
