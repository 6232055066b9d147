// Placeholder sounds: voice clips spoken by espeak-ng, effects and music made
// with sox, all fitted to the manifest's length and encoded to MP3 by lame.
// Loops are seamless: tones with a whole number of cycles in the clip, or
// noise and speech that fade to silence at both ends.

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "generate.h"
#include "process.h"

namespace packgen {

namespace {

constexpr int kRate = 44100;

std::string num(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.4f", v);
  return buf;
}

// Seconds of sound in a PCM WAV file, or a negative value.
double wavSeconds(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  char riff[12];
  if (!in.read(riff, 12) || std::string(riff, 4) != "RIFF" || std::string(riff + 8, 4) != "WAVE") return -1;
  std::uint32_t byteRate = 0;
  for (;;) {
    char head[8];
    if (!in.read(head, 8)) return -1;
    std::uint32_t size = static_cast<unsigned char>(head[4]) | static_cast<unsigned char>(head[5]) << 8 |
                         static_cast<unsigned char>(head[6]) << 16 |
                         static_cast<std::uint32_t>(static_cast<unsigned char>(head[7])) << 24;
    std::string id(head, 4);
    if (id == "fmt ") {
      std::string fmt(size, '\0');
      if (!in.read(fmt.data(), size) || size < 16) return -1;
      byteRate = static_cast<unsigned char>(fmt[8]) | static_cast<unsigned char>(fmt[9]) << 8 |
                 static_cast<unsigned char>(fmt[10]) << 16 |
                 static_cast<std::uint32_t>(static_cast<unsigned char>(fmt[11])) << 24;
    } else if (id == "data") {
      if (byteRate == 0) return -1;
      // espeak-ng writes to a pipe-like stream and may leave the size open.
      if (size == 0 || size == 0xffffffffu) {
        auto here = in.tellg();
        in.seekg(0, std::ios::end);
        size = static_cast<std::uint32_t>(in.tellg() - here);
      }
      return static_cast<double>(size) / byteRate;
    } else {
      in.seekg(size + (size & 1), std::ios::cur);
    }
  }
}

// A frequency with a whole number of cycles in len seconds.
double wholeCycles(double freq, double len) { return std::max(1.0, std::round(freq * len)) / len; }

// The sox effect chain that makes an effect of the given tone from nothing.
std::vector<std::string> effectChain(const Entry& e, unsigned h) {
  const double len = e.length;
  const std::string L = num(len);
  const double shift = 1.0 + (h % 40) / 100.0;  // clips of one tone still differ
  std::vector<std::string> c;
  auto add = [&](std::initializer_list<std::string> words) { c.insert(c.end(), words); };

  if (e.loop) {
    // A tone is periodic over the whole clip, so the end meets the start.
    // Noise never repeats: it fades out and in again at the join.
    const double trem = wholeCycles(e.tone == "clap" ? 6 : 4, len);
    if (e.tone == "noise" || e.tone == "clap" || e.tone == "whoosh") {
      add({"synth", L, e.tone == "whoosh" ? "brownnoise" : "pinknoise", "tremolo", num(trem), "80"});
      add({"fade", "h", "0.03", L, "0.03"});
    } else {
      add({"synth", L, "sine", num(wholeCycles(440 * shift, len)), "tremolo", num(trem), "80"});
    }
    return c;
  }
  const std::string ring = num(std::min(len, 0.4));
  if (e.tone == "click") {
    add({"synth", L, "square", num(1200 * shift), "fade", "q", "0.002", "0.04", "0.03"});
  } else if (e.tone == "pop") {
    add({"synth", L, "sine", num(700 * shift) + ":" + num(200 * shift), "fade", "q", "0.003", num(std::min(len, 0.15)),
         "0.1"});
  } else if (e.tone == "sparkle") {
    add({"synth", L, "sine", num(1500 * shift) + ":" + num(3200 * shift), "tremolo", "18", "90", "fade", "q", "0.005",
         L, num(len / 2)});
  } else if (e.tone == "noise") {
    add({"synth", L, "pinknoise", "fade", "h", "0.02", L, num(len / 3)});
  } else if (e.tone == "whoosh") {
    add({"synth", L, "brownnoise", "fade", "h", num(len / 3), L, num(len / 2)});
  } else if (e.tone == "clap") {
    add({"synth", L, "whitenoise", "fade", "q", "0.001", num(std::min(len, 0.08)), "0.06"});
  } else if (e.tone == "bubble") {
    add({"synth", L, "sine", num(300 * shift) + ":" + num(900 * shift), "tremolo", "12", "70", "fade", "q", "0.005",
         L, num(len / 3)});
  } else if (e.tone == "thud") {
    add({"synth", L, "sine", num(130 * shift) + ":" + num(50 * shift), "fade", "q", "0.003", ring, num(len / 2)});
  } else {  // beep
    add({"synth", L, "sine", num(880 * shift), "fade", "q", "0.005", ring, "0.05"});
  }
  return c;
}

}  // namespace

std::string makeSound(const Entry& e, const std::string& outPath, const std::string& workDir) {
  const unsigned h = hashText(e.name);
  const std::string wav = workDir + "/clip.wav", log = workDir + "/log.txt";
  const std::string L = num(e.length);
  std::vector<std::string> sox = {"sox", "-R", "-V1"};

  if (e.kind == Kind::Voice) {
    const std::string words = workDir + "/words.txt", spoken = workDir + "/spoken.wav";
    {
      std::ofstream out(words, std::ios::binary);
      out << e.words << '\n';
      if (!out) return "cannot write " + words;
    }
    RunResult r = run({"espeak-ng", "-v", "en-us", "-s", "175", "-a", "150", "-w", spoken, "-f", words}, log);
    if (!r.ok) return r.message;
    double spokenLen = wavSeconds(spoken);
    if (spokenLen <= 0) return "espeak-ng wrote no sound";
    // Fit the words into 90% of the clip, then pad or cut to the exact length,
    // fading both ends (a looped clip then joins on silence).
    sox.insert(sox.end(), {spoken, "-r", std::to_string(kRate), "-c", "1", "-b", "16", wav});
    double room = e.length * 0.9;
    if (spokenLen > room) sox.insert(sox.end(), {"tempo", "-s", num(std::min(spokenLen / room, 4.0))});
    sox.insert(sox.end(), {"pad", "0", L, "trim", "0", L, "fade", "t", "0.01", L, "0.05"});
  } else if (e.kind == Kind::Music) {
    // A soft chord, pulsing a whole number of times over the loop.
    const double len = e.length;
    const double root = (h % 2) ? 220.0 : 196.0;
    sox.insert(sox.end(), {"-n", "-r", std::to_string(kRate), "-c", "1", "-b", "16", wav, "synth", L, "sine",
                           num(wholeCycles(root, len)), "synth", L, "sine", "mix", num(wholeCycles(root * 1.25, len)),
                           "synth", L, "sine", "mix", num(wholeCycles(root * 1.5, len)), "tremolo",
                           num(wholeCycles(0.5, len)), "60", "vol", "0.3", "trim", "0", L});
  } else {
    sox.insert(sox.end(), {"-n", "-r", std::to_string(kRate), "-c", "1", "-b", "16", wav});
    std::vector<std::string> chain = effectChain(e, h);
    sox.insert(sox.end(), chain.begin(), chain.end());
    sox.insert(sox.end(), {"vol", "0.5", "pad", "0", L, "trim", "0", L});
  }
  RunResult r = run(sox, log);
  if (!r.ok) return r.message;

  r = run({"lame", "--quiet", "--noreplaygain", "-m", "m", "--cbr", "-b", "64", "-q", "5", wav, outPath}, log);
  if (!r.ok) return r.message;
  return {};
}

}  // namespace packgen
