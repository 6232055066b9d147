// SDL2_mixer on a real (or SDL's dummy) device. The engine picks the channel of
// each effect itself and frees it only once it has seen the channel fall
// silent, so a natural end is never confused with a newer clip on the channel.
// SDL2_mixer has no pitch control: the pitch is recorded, not applied.
// The device mixes in floats, which hold a sum past full scale, and the
// finished mix goes through the soft limiter before the device converts it.
#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <map>

#include "audio/audio_backend.h"
#include "audio/limiter.h"

namespace tide {

namespace {

int toMixVolume(float level) {
  return std::clamp(int(level * MIX_MAX_VOLUME + 0.5f), 0, MIX_MAX_VOLUME);
}

void limitMix(void*, Uint8* stream, int len) {
  softLimit(reinterpret_cast<float*>(stream), std::size_t(len) / sizeof(float));
}

class MixerBackend : public AudioBackend {
 public:
  ~MixerBackend() override {
    if (!opened_) return;
    Mix_SetPostMix(nullptr, nullptr);
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    if (music_) Mix_FreeMusic(music_);
    for (auto& [path, chunk] : chunks_) Mix_FreeChunk(chunk);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
  const char* name() const override { return "mixer"; }

  bool playEffect(int id, const std::string& path, bool loop, float, float pan, float level,
                  double, std::string& why) override {
    Mix_Chunk* chunk = load(path, why);
    if (!chunk) return false;
    int ch = freeChannel();
    Mix_Volume(ch, toMixVolume(level));
    float p = std::clamp(pan, -1.0f, 1.0f);
    Mix_SetPanning(ch, Uint8(255 * std::min(1.0f, 1 - p)), Uint8(255 * std::min(1.0f, 1 + p)));
    if (Mix_PlayChannel(ch, chunk, loop ? -1 : 0) < 0) {
      why = Mix_GetError();
      return false;
    }
    channels_[ch] = id;
    return true;
  }
  void stopEffect(int id) override {
    for (std::size_t c = 0; c < channels_.size(); ++c) {
      if (channels_[c] != id) continue;
      channels_[c] = 0;
      Mix_HaltChannel(int(c));
    }
  }
  void pauseAll(double) override { Mix_Pause(-1); }
  void resumeAll(double) override { Mix_Resume(-1); }
  void setEffectLevel(int id, float level) override {
    for (std::size_t c = 0; c < channels_.size(); ++c)
      if (channels_[c] == id) Mix_Volume(int(c), toMixVolume(level));
  }

  bool playMusic(const std::string& path, bool loop, double, std::string& why) override {
    stopMusic();
    music_ = Mix_LoadMUS(path.c_str());
    if (!music_) {
      why = Mix_GetError();
      return false;
    }
    if (Mix_PlayMusic(music_, loop ? -1 : 1) < 0) {
      why = Mix_GetError();
      stopMusic();
      return false;
    }
    return true;
  }
  void stopMusic() override {
    Mix_HaltMusic();
    if (music_) Mix_FreeMusic(music_);
    music_ = nullptr;
  }
  void pauseMusic(double) override { Mix_PauseMusic(); }
  void resumeMusic(double) override { Mix_ResumeMusic(); }
  void setMusicVolume(float v) override { Mix_VolumeMusic(toMixVolume(v)); }

  bool poll(double, std::vector<int>& ended) override {
    for (std::size_t c = 0; c < channels_.size(); ++c) {
      if (channels_[c] != 0 && !Mix_Playing(int(c))) {
        ended.push_back(channels_[c]);
        channels_[c] = 0;
      }
    }
    if (!music_ || Mix_PlayingMusic()) return false;
    Mix_FreeMusic(music_);
    music_ = nullptr;
    return true;
  }

  bool open(std::string& why) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
      why = SDL_GetError();
      return false;
    }
    if ((Mix_Init(MIX_INIT_MP3) & MIX_INIT_MP3) == 0) {
      why = std::string("no MP3 decoder: ") + Mix_GetError();
      SDL_QuitSubSystem(SDL_INIT_AUDIO);
      return false;
    }
    if (Mix_OpenAudio(44100, AUDIO_F32SYS, 2, 1024) != 0) {
      why = Mix_GetError();
      Mix_Quit();
      SDL_QuitSubSystem(SDL_INIT_AUDIO);
      return false;
    }
    int rate = 0, channels = 0;
    Uint16 format = 0;
    if (Mix_QuerySpec(&rate, &format, &channels) && format == AUDIO_F32SYS)
      Mix_SetPostMix(limitMix, nullptr);
    channels_.assign(std::size_t(Mix_AllocateChannels(32)), 0);
    opened_ = true;
    return true;
  }

 private:
  Mix_Chunk* load(const std::string& path, std::string& why) {
    auto it = chunks_.find(path);
    if (it != chunks_.end()) return it->second;
    Mix_Chunk* c = Mix_LoadWAV(path.c_str());
    if (!c) {
      why = Mix_GetError();
      return nullptr;
    }
    chunks_[path] = c;
    return c;
  }
  // A channel no effect holds; more channels when all are taken.
  int freeChannel() {
    auto it = std::find(channels_.begin(), channels_.end(), 0);
    if (it != channels_.end()) return int(it - channels_.begin());
    int n = int(channels_.size());
    channels_.resize(std::size_t(Mix_AllocateChannels(n * 2)), 0);
    return n;
  }

  std::map<std::string, Mix_Chunk*> chunks_;
  std::vector<int> channels_;  // effect id per channel, 0 = free
  Mix_Music* music_ = nullptr;
  bool opened_ = false;
};

}  // namespace

std::unique_ptr<AudioBackend> makeMixerBackend(std::string& why) {
  auto b = std::make_unique<MixerBackend>();
  if (!b->open(why)) return nullptr;
  return b;
}

}  // namespace tide
