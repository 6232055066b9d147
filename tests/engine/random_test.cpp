/*
 * Pins down the game's random generator: its exact output per seed, the queue of forced values
 * served ahead of it, and the trace record each draw leaves. GameRandom is one shared object, so
 * the fixture resets it before and after each test. The last test covers PlatformRandom, a
 * separate generator whose draws must leave the game's stream alone.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "core/random.h"
#include "core/trace.h"

using tide::GameRandom;
using tide::PlatformRandom;

namespace {

// Takes n values from the shared generator, so each call moves it on, using up queued values
// first.
std::vector<uint32_t> draw(int n) {
  std::vector<uint32_t> v;
  for (int i = 0; i < n; ++i) v.push_back(GameRandom::get().next());
  return v;
}

class RandomTest : public ::testing::Test {
 protected:
  void SetUp() override { GameRandom::get().reset(); }
  void TearDown() override { GameRandom::get().reset(); }
};

// The stream is fixed by the documented generator: these values must never
// change between builds or platforms (recorded runs depend on them).
TEST_F(RandomTest, SeedGivesAFixedStream) {
  struct Case {
    uint64_t seed;
    std::vector<uint32_t> first;
  };
  const Case cases[] = {
      {0, {0xe220a839u, 0x6e789e6au, 0x06c45d18u}},
      {1, {0x910a2decu, 0xbeeb8da1u, 0xf893a2eeu}},
      {1234567, {0x599ed017u, 0x2c73f084u, 0x883ebce5u}},
  };
  for (const auto& c : cases) {
    GameRandom::get().seed(c.seed);
    EXPECT_EQ(draw(3), c.first) << c.seed;
    GameRandom::get().seed(c.seed);
    EXPECT_EQ(draw(3), c.first) << "reseeding restarts, seed " << c.seed;
  }
  GameRandom::get().reset();
  EXPECT_EQ(GameRandom::get().currentSeed(), GameRandom::kDefaultSeed);
  // The same value as the first draw for seed 1 in the table above.
  EXPECT_EQ(draw(1)[0], 0x910a2decu);
}

TEST_F(RandomTest, QueuedValuesComeFirstThenTheSeedsStream) {
  GameRandom::get().seed(1234567);
  GameRandom::get().queue({0, GameRandom::kMax});
  GameRandom::get().queue(5);
  // Reseeding keeps the queue.
  GameRandom::get().seed(1234567);
  EXPECT_EQ(GameRandom::get().queuedCount(), 3u);
  // Three queued values in the order they were added, then the first two of the seed's stream.
  EXPECT_EQ(draw(5), (std::vector<uint32_t>{0, GameRandom::kMax, 5, 0x599ed017u, 0x2c73f084u}));
  // Queued values do not advance the stream.
  GameRandom::get().queue(9);
  // After the 9 comes the stream's third value, not its fourth.
  EXPECT_EQ(draw(2), (std::vector<uint32_t>{9, 0x883ebce5u}));
  // Five draws plus two: queued values count as draws although they leave the stream where it was.
  EXPECT_EQ(GameRandom::get().draws(), 7u);
}

TEST_F(RandomTest, EveryGameDrawIsTracedAndPlatformDrawsAreNot) {
  std::vector<nlohmann::json> records;
  int sink = tide::Trace::get().addSink([&](const std::string& l) { records.push_back(nlohmann::json::parse(l)); });
  GameRandom::get().queue(77);
  uint32_t a = GameRandom::get().next();
  for (int i = 0; i < 10; ++i) PlatformRandom::get().next();
  uint32_t b = GameRandom::get().next();
  // Removed before the assertion below, which may leave the test early while the sink still refers
  // to the local records.
  tide::Trace::get().removeSink(sink);
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(records[0]["ev"], "random");
  EXPECT_EQ(records[0]["value"], 77);
  EXPECT_EQ(records[1]["value"], b);
  EXPECT_EQ(a, 77u);
  // The platform's draws did not disturb the game's stream.
  GameRandom::get().reset();
  // b was the stream's first value, since neither the queued 77 nor the ten platform draws used
  // one up.
  EXPECT_EQ(draw(1)[0], b);
}

TEST(PlatformRandomTest, UnitAndSymmetricStayInRange) {
  PlatformRandom& r = PlatformRandom::get();
  r.seed(3);
  // Each starts at the opposite end of the range, so real samples replace them.
  float lo = 1, hi = -1;
  for (int i = 0; i < 100000; ++i) {
    float u = r.unit(), s = r.symmetric();
    ASSERT_GE(u, 0.0f);
    ASSERT_LT(u, 1.0f);
    ASSERT_GE(s, -1.0f);
    ASSERT_LT(s, 1.0f);
    lo = std::min(lo, s);
    hi = std::max(hi, s);
  }
  // Range checks alone would pass for values stuck near zero; this shows that both ends are nearly
  // reached.
  EXPECT_LT(lo, -0.99f);
  EXPECT_GT(hi, 0.99f);
}

}  // namespace
