/*
 * Advances the generators and hands out their numbers; GameRandom::next is where its queue, draw
 * count and trace meet.
 */
#include "core/random.h"

#include "core/trace.h"

namespace tide {

uint64_t SplitMix64::next64() {
  uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

GameRandom& GameRandom::get() {
  static GameRandom r;
  return r;
}

void GameRandom::seed(uint64_t s) {
  seed_ = s;
  gen_.seed(s);
}

void GameRandom::queue(const std::vector<uint32_t>& values) {
  queued_.insert(queued_.end(), values.begin(), values.end());
}

uint32_t GameRandom::next() {
  uint32_t v;
  // A queued value leaves the generator untouched: with 7 queued, the first call returns 7 and the
  // second the stream's next number. Both count as draws.
  if (!queued_.empty()) {
    v = queued_.front();
    queued_.pop_front();
  } else {
    v = gen_.next32();
  }
  ++draws_;
  TraceRecord("random").integer("value", v).emit();
  return v;
}

void GameRandom::reset() {
  seed(kDefaultSeed);
  queued_.clear();
  draws_ = 0;
}

PlatformRandom& PlatformRandom::get() {
  static PlatformRandom r;
  return r;
}

}  // namespace tide
