// packgen: builds the placeholder pack from the manifest files.
//
//   packgen --out DIR [--stamp FILE] [--jobs N] [--look test|play] MANIFEST...
//   packgen --list MANIFEST...
//
// Pictures, sounds, particle lists, the localisation list and fonts are made
// in parallel and moved into DIR when finished. Skeletons and run-time files
// are listed in the manifest but made elsewhere. The test look (the default)
// marks every picture with its name; the play look (play.h) shows a child
// what each picture is.

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "generate.h"
#include "emoji.h"
#include "manifest.h"
#include "play.h"
#include "process.h"

namespace fs = std::filesystem;
using packgen::Entry;
using packgen::Kind;

namespace {

// Gives the exit code as well. 2 means that the run was refused before it wrote anything, 1 that
// making the pack failed.
int usage() {
  std::cerr << "usage: packgen --out DIR [--stamp FILE] [--jobs N] [--look test|play] MANIFEST...\n"
               "       packgen --list MANIFEST...\n";
  return 2;
}

bool isSound(Kind k) { return k == Kind::Voice || k == Kind::Effect || k == Kind::Music; }

// Skeletons and run-time files still appear under --list but never become work.
bool generated(Kind k) { return k != Kind::Skeleton && k != Kind::Runtime; }

// The pack holds names that differ only in case ("Tap button.mp3" and
// "tap button.mp3"), so its directory must tell them apart.
std::string checkCaseSensitive(const fs::path& dir) {
  // Writes the lower-case name and asks for the upper-case one; if that is found, the file system
  // folds case. An upper-case file left in the directory would give the same answer, so it is
  // removed first.
  fs::path lower = dir / ".packgen-case-probe", upper = dir / ".PACKGEN-CASE-PROBE";
  std::error_code ec;
  fs::remove(upper, ec);
  {
    // The block closes the file before the check and the removal.
    std::ofstream out(lower);
    if (!out) return "cannot write in " + dir.string();
  }
  bool folded = fs::exists(upper, ec);
  fs::remove(lower, ec);
  if (folded)
    return dir.string() +
           " is on a case-insensitive file system; the pack needs a case-sensitive one "
           "(\"Tap button.mp3\" and \"tap button.mp3\" are different files). Set BV_PACK_DIR elsewhere.";
  return {};
}

// A rough weight used only to sort the work, not a time. A 12-second track counts 112, a
// 1.5-second voice clip 21.5, and a 1000x500 picture 5; the largest picture, 4096x4096, comes to
// about 168, ahead of that track.
double cost(const Entry& e) {
  switch (e.kind) {
    case Kind::Music: return 100 + e.length;
    case Kind::Voice: return 20 + e.length;
    case Kind::Effect: return 10 + e.length;
    case Kind::Picture: return e.width * static_cast<double>(e.height) / 1e5;
    default: return 0;
  }
}

}  // namespace

int main(int argc, char** argv) {
  std::string outDir, stamp, look = "test";
  bool list = false;
  unsigned jobs = std::max(1u, std::thread::hardware_concurrency());
  std::vector<std::string> manifests;
  // An option that lacks its value, such as a final --out, fails the i + 1 test, falls through to
  // the '-' branch and gets the usage text.
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--out" && i + 1 < argc) {
      outDir = argv[++i];
    } else if (a == "--stamp" && i + 1 < argc) {
      stamp = argv[++i];
    } else if (a == "--jobs" && i + 1 < argc) {
      // atoi gives 0 for text that is no number; max turns that and negative counts into 1.
      jobs = static_cast<unsigned>(std::max(1, std::atoi(argv[++i])));
    } else if (a == "--look" && i + 1 < argc) {
      look = argv[++i];
      if (look != "test" && look != "play") return usage();
    } else if (a == "--list") {
      list = true;
    } else if (!a.empty() && a[0] == '-') {
      return usage();
    } else {
      manifests.push_back(a);
    }
  }
  if (manifests.empty() || (!list && outDir.empty())) return usage();

  packgen::Manifest manifest;
  // All files share one manifest and its list of errors, so one run reports the faults of all of
  // them. Families can span files and are checked after the last one.
  for (const std::string& m : manifests) packgen::loadManifestFile(m, manifest);
  packgen::checkFamilies(manifest);
  if (!manifest.ok()) {
    for (const std::string& err : manifest.errors) std::cerr << "packgen: " << err << "\n";
    return 2;
  }

  if (list) {
    for (const Entry& e : manifest.entries) {
      std::cout << packgen::kindName(e.kind) << "\t" << e.name;
      if (e.kind == Kind::Picture) std::cout << "\t" << e.width << "x" << e.height;
      if (isSound(e.kind)) std::cout << "\t" << e.length << (e.loop ? "\tloop" : "");
      std::cout << "\n";
    }
    return 0;
  }

  // These point into manifest.entries, which must not change from here on.
  std::vector<const Entry*> work;
  bool needSound = false;
  for (const Entry& e : manifest.entries)
    if (generated(e.kind)) {
      work.push_back(&e);
      needSound = needSound || isSound(e.kind);
    }
  // Only sounds need the outside programs, so a manifest without them builds where they are not
  // installed.
  if (needSound)
    for (const char* tool : {"espeak-ng", "sox", "lame"})
      if (!packgen::onPath(tool)) {
        std::cerr << "packgen: " << tool << " is not installed (Debian package " << tool
                  << ", listed in tools/debian-packages.txt)\n";
        return 2;
      }
  const bool play = look == "play";
  if (play) {
    if (std::string err = packgen::loadEmoji(packgen::playEmoji()); !err.empty()) {
      std::cerr << "packgen: " << err << "\n";
      return 2;
    }
    for (const Entry* e : work)
      if (e->kind == Kind::Picture && !packgen::keepsTestShape(*e) && e->shape.rfind("arrow-", 0) != 0 &&
          !packgen::playRule(e->name))
        std::cerr << "packgen: \"" << e->name << "\" (" << e->file << ":" << e->line
                  << ") has no play-look rule in tools/packgen/play_table.cpp; it is drawn as a plain board\n";
  }
  // Longest first, so the pool ends together.
  std::stable_sort(work.begin(), work.end(), [](const Entry* a, const Entry* b) { return cost(*a) > cost(*b); });

  const auto start = std::chrono::steady_clock::now();
  std::error_code ec;
  fs::create_directories(outDir, ec);
  if (ec) {
    std::cerr << "packgen: cannot make " << outDir << ": " << ec.message() << "\n";
    return 1;
  }
  // Writes a probe file, so the directory has to exist by now.
  if (std::string err = checkCaseSensitive(outDir); !err.empty()) {
    std::cerr << "packgen: " << err << "\n";
    return 1;
  }
  // Work files live inside the pack directory so that finished files are
  // moved in place atomically; the pack never holds a half-written file.
  const fs::path tmp = fs::path(outDir) / ".packgen-tmp";
  // Clears what an interrupted run left behind. An error here is overwritten by the next call,
  // whose result decides.
  fs::remove_all(tmp, ec);
  fs::create_directories(tmp, ec);
  if (ec) {
    std::cerr << "packgen: cannot make " << tmp << ": " << ec.message() << "\n";
    return 1;
  }

  packgen::prepareText();
  std::atomic<std::size_t> next{0};
  std::mutex errorsLock;
  std::vector<std::string> errors;
  auto worker = [&] {
    // Taking the next index is atomic, so no two workers get the same entry, and a worker ends at
    // the first index past the work.
    for (std::size_t i = next++; i < work.size(); i = next++) {
      const Entry& e = *work[i];
      const fs::path dir = tmp / std::to_string(i);
      // Separate from the outer ec, which several threads would otherwise write at once.
      std::error_code wec;
      fs::create_directories(dir, wec);
      const std::string partial = (dir / "out").string();
      std::string err;
      switch (e.kind) {
        case Kind::Picture:
          err = play ? packgen::makePlayPicture(e, partial) : packgen::makePicture(e, partial);
          break;
        case Kind::Voice:
        case Kind::Effect:
        case Kind::Music: err = packgen::makeSound(e, partial, dir.string()); break;
        case Kind::Particle: err = packgen::makeParticle(e, partial); break;
        case Kind::Strings: err = packgen::makeStrings(e, partial); break;
        case Kind::Font: err = packgen::copyFont(e, partial); break;
        default: break;
      }
      if (err.empty()) {
        // Replaces an older file of the same name. After an error nothing is moved, so such an
        // older file stays in the pack.
        fs::rename(partial, fs::path(outDir) / e.name, wec);
        if (wec) err = "cannot move into the pack: " + wec.message();
      }
      fs::remove_all(dir, wec);
      if (!err.empty()) {
        std::lock_guard<std::mutex> lock(errorsLock);
        errors.push_back("\"" + e.name + "\" (" + e.file + ":" + std::to_string(e.line) + "): " + err);
      }
    }
  };
  std::vector<std::thread> pool;
  // No more threads than files; with nothing to make, the pool stays empty and the run still
  // succeeds.
  for (unsigned t = 0; t < std::min<std::size_t>(jobs, work.size()); ++t) pool.emplace_back(worker);
  for (std::thread& t : pool) t.join();
  // Only after the joins, as the workers draw with what is released here.
  packgen::releaseText();
  packgen::releaseEmoji();
  fs::remove_all(tmp, ec);

  const double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  if (!errors.empty()) {
    // The workers finish in varying order; sorting keeps the report steady.
    std::sort(errors.begin(), errors.end());
    for (const std::string& err : errors) std::cerr << "packgen: " << err << "\n";
    std::cerr << "packgen: " << errors.size() << " of " << work.size() << " files failed\n";
    // A stamp from an earlier run must not vouch for a pack in which files failed.
    if (!stamp.empty()) fs::remove(stamp, ec);
    return 1;
  }
  if (!stamp.empty()) {
    std::ofstream out(stamp);
    out << work.size() << " files in " << outDir << "\n";
  }
  std::printf("packgen: %zu files in %s (%s look, %.1f s, %u jobs)\n", work.size(), outDir.c_str(), look.c_str(),
              secs, jobs);
  return 0;
}
