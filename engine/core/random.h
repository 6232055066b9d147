#pragma once
// Random sources. GameRandom is the only source the game draws from: seedable,
// scriptable (queued values first, then the seed's stream) and traced. The
// platform (particles) uses PlatformRandom, which is separate and not traced, so
// its draws never disturb the game's sequence.
//
// Both generate with splitmix64 and return the high 32 bits of each output:
//   state += 0x9E3779B97F4A7C15
//   z = state; z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9
//   z = (z ^ (z >> 27)) * 0x94D049BB133111EB; z ^= z >> 31
//   value = uint32(z >> 32)
// Plain 64-bit integer arithmetic, so every platform gives the same stream.
#include <cstdint>
#include <deque>
#include <vector>

namespace tide {

class SplitMix64 {
 public:
  explicit SplitMix64(uint64_t seed = 0) : state_(seed) {}
  void seed(uint64_t s) { state_ = s; }
  uint64_t next64();
  uint32_t next32() { return uint32_t(next64() >> 32); }

 private:
  uint64_t state_;
};

class GameRandom {
 public:
  static constexpr uint64_t kDefaultSeed = 1;
  static constexpr uint32_t kMax = 0xFFFFFFFFu;

  static GameRandom& get();

  // Restarts the stream; queued values are kept.
  void seed(uint64_t s);
  uint64_t currentSeed() const { return seed_; }
  // Values handed out before the stream, in order.
  void queue(uint32_t v) { queued_.push_back(v); }
  void queue(const std::vector<uint32_t>& values);
  void clearQueue() { queued_.clear(); }
  std::size_t queuedCount() const { return queued_.size(); }

  // One uniform value in [0, kMax]; traced {"ev":"random","value":N}.
  uint32_t next();
  uint64_t draws() const { return draws_; }

  // Default seed, empty queue, no draws (tests, relaunch).
  void reset();

 private:
  GameRandom() : gen_(kDefaultSeed) {}
  SplitMix64 gen_;
  uint64_t seed_ = kDefaultSeed;
  std::deque<uint32_t> queued_;
  uint64_t draws_ = 0;
};

class PlatformRandom {
 public:
  static PlatformRandom& get();
  void seed(uint64_t s) { gen_.seed(s); }
  uint32_t next() { return gen_.next32(); }
  // [0, 1) and [-1, 1).
  float unit() { return float(next() >> 8) * (1.0f / 16777216.0f); }
  float symmetric() { return unit() * 2.0f - 1.0f; }

 private:
  PlatformRandom() : gen_(0x5eed) {}
  SplitMix64 gen_;
};

}  // namespace tide
