// The engine reads the pack as the game will: pictures through its decoder at
// their sizes, clips through its decoder at their lengths (the recorded
// natural ends of sounds come from these), particle lists through its reader.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "audio/audio_engine.h"
#include "gfx/image.h"
#include "gfx/particles.h"
#include "store/plist.h"
#include "test_support.h"

namespace fs = std::filesystem;
using packgen::Entry;
using packgen::Kind;

namespace {

// Walks the game manifest three times, once for pictures, once for sounds and once for property
// lists, and hands the matching pack files to the engine's own readers. What the readers return is
// compared with the manifest's figures. Faults gather in a list that is printed at the end of a
// test, so one run shows all the wrong files rather than the first. The pack must have been built
// into BV_PACK_DIR before these tests run.
std::string packPath(const std::string& name) { return (fs::path(BV_PACK_DIR) / name).string(); }

std::string report(const std::vector<std::string>& faults) {
  std::string list;
  for (const auto& f : faults) list += "\n  " + f;
  return list;
}

TEST(EngineReadsPack, PicturesDecodeAtTheirSizes) {
  std::vector<std::string> faults;
  for (const Entry& e : packtest::gameManifest().entries) {
    if (e.kind != Kind::Picture) continue;
    const std::string bytes = packtest::readFile(packPath(e.name));
    std::vector<uint8_t> rgba;
    int w = 0, h = 0;
    // The decoder gets raw bytes and a length and fills in the size itself, so w and h mean
    // something only after it returns true.
    if (!tide::decodePicture(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), rgba, w, h))
      faults.push_back(e.name + ": does not decode");
    else if (w != e.width || h != e.height)
      faults.push_back(e.name + ": decodes at " + std::to_string(w) + "x" + std::to_string(h));
  }
  EXPECT_TRUE(faults.empty()) << report(faults);
}

TEST(EngineReadsPack, ClipsDecodeToTheirExactLengths) {
  std::vector<std::string> faults;
  for (const Entry& e : packtest::gameManifest().entries) {
    if (e.kind != Kind::Voice && e.kind != Kind::Effect && e.kind != Kind::Music) continue;
    // Gapless decoding drops the encoder's delay and padding.
    const double len = tide::AudioEngine::get().clipLength(packPath(e.name));
    // The tolerance is 2 ms either way: a 1.5 s clip passes from 1.498 to 1.502 s.
    if (std::fabs(len - e.length) > 0.002)
      faults.push_back(e.name + ": " + std::to_string(len) + " s, not " + std::to_string(e.length) + " s");
  }
  EXPECT_TRUE(faults.empty()) << report(faults);
}

TEST(EngineReadsPack, ParticleListsReadWithTheirPictures) {
  std::vector<std::string> faults;
  int lists = 0;
  for (const Entry& e : packtest::gameManifest().entries) {
    // Both kinds are property lists, so they share the parse step and part ways after it.
    if (e.kind != Kind::Particle && e.kind != Kind::Strings) continue;
    std::string why;
    auto root = tide::parsePlist(packtest::readFile(packPath(e.name)), &why);
    if (!root) {
      faults.push_back(e.name + ": " + why);
      continue;
    }
    if (e.kind == Kind::Strings) {
      const auto& dict = root->asDict();
      // Looks at the first key alone. The empty test must come first, because front() on an empty
      // dictionary is undefined.
      if (dict.empty() || dict.front().second.size() != 55) faults.push_back(e.name + ": no key with 55 texts");
      continue;
    }
    // Counted once the file has parsed and before its values are read, so a list with bad values
    // still counts towards the total below.
    ++lists;
    tide::ParticleConfig config;
    std::vector<std::string> clamped;  // the caps leave the pack's own values alone
    if (!tide::readParticleConfig(*root, config, why, &clamped)) {
      faults.push_back(e.name + ": " + why);
      continue;
    }
    for (const std::string& what : clamped) faults.push_back(e.name + ": " + what);
    std::vector<uint8_t> rgba;
    int w = 0, h = 0;
    // The empty test comes first, so the decoder is not called for a system that has no embedded
    // picture.
    if (config.textureData.empty() ||
        !tide::decodePicture(config.textureData.data(), config.textureData.size(), rgba, w, h))
      faults.push_back(e.name + ": its embedded picture does not decode");
    if (config.maxParticles != e.count || std::fabs(config.duration - e.duration) > 1e-6)
      faults.push_back(e.name + ": read as " + std::to_string(config.maxParticles) + " particles, " +
                       std::to_string(config.duration) + " s");
    // Endless systems keep maxParticles alive; bursts let them all out in time.
    if (e.duration > 0 && std::fabs(config.rate * config.duration - e.count) > 0.01)
      faults.push_back(e.name + ": a burst that lets out " + std::to_string(config.rate * config.duration));
  }
  // Text lists have left the loop by now and are not in this number; adding or removing a particle
  // system means changing it.
  EXPECT_EQ(lists, 19);
  EXPECT_TRUE(faults.empty()) << report(faults);
}

}  // namespace
