#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "core/log.h"
#include "core/trace.h"
#include "store/files.h"
#include "store/key_value_store.h"

using tide::Files;
using tide::KeyValueStore;

namespace {

std::string makeTempDir() {
  char tmpl[] = "/tmp/bv_store_XXXXXX";
  const char* d = mkdtemp(tmpl);
  return d ? std::string(d) + "/" : std::string();
}

void writeRaw(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

std::string readRaw(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// Trace lines of one kind, parsed.
struct TraceCapture {
  std::vector<nlohmann::json> lines;
  int id;
  explicit TraceCapture(std::string ev) {
    id = tide::Trace::get().addSink([this, ev](const std::string& l) {
      auto j = nlohmann::json::parse(l);
      if (j["ev"] == ev) lines.push_back(j);
    });
  }
  ~TraceCapture() { tide::Trace::get().removeSink(id); }
};

class StoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    tide::setLogToStderr(false);
    dir = makeTempDir();
    ASSERT_FALSE(dir.empty());
    Files::get().reset();
    Files::get().setWritablePath(dir + "writable");
    store().setFilePath("");  // the default file in the writable directory
  }
  void TearDown() override {
    store().setFilePath("");
    Files::get().reset();
    tide::setLogToStderr(true);
    std::system(("rm -rf '" + dir + "'").c_str());
  }
  static KeyValueStore& store() { return KeyValueStore::get(); }
  std::string dir;
};

// Keys the game uses, and the ones that stress the file's escaping.
const std::vector<std::string> kAwkwardKeys = {
    "OssixDataFlag_Sitting In The sea.atlas",
    "OssixDataFlag_",
    "1000",
    "",
    "with \"quotes\" and \\backslash\\",
    "line\nbreak\r\ttab",
    std::string("nul\0byte", 8),
    "end 3",
    "i \"x\" 5",
    "caf\xc3\xa9 \xe6\xb5\xb7",
    "\xff\xfe not utf-8",
};

TEST_F(StoreTest, AbsentKeysGiveZeroValuesOrTheCallersDefault) {
  EXPECT_FALSE(store().getBool("nothing"));
  EXPECT_EQ(store().getInt("nothing"), 0);
  EXPECT_EQ(store().getFloat("nothing"), 0.0f);
  EXPECT_EQ(store().getDouble("nothing"), 0.0);
  EXPECT_EQ(store().getString("nothing"), "");
  EXPECT_TRUE(store().getBool("nothing", true));
  EXPECT_EQ(store().getInt("nothing", -7), -7);
  EXPECT_EQ(store().getFloat("nothing", 2.5f), 2.5f);
  EXPECT_EQ(store().getDouble("nothing", 0.25), 0.25);
  EXPECT_EQ(store().getString("nothing", "fallback"), "fallback");
  EXPECT_FALSE(store().has("nothing"));
  // A stored value wins over the default, even a zero one.
  store().setInt("zero", 0);
  EXPECT_EQ(store().getInt("zero", 9), 0);
  store().setBool("off", false);
  EXPECT_FALSE(store().getBool("off", true));
}

TEST_F(StoreTest, EveryTypeAndKeySurvivesFlushAndReload) {
  const double kDoubles[] = {0.1, -1e-300, 1.0 / 3.0, -0.0, HUGE_VAL, 123456789.125};
  const float kFloats[] = {0.1f, -3.4e38f, 1e-40f /* subnormal */, 7.0f};
  for (std::size_t i = 0; i < kAwkwardKeys.size(); ++i) store().setString(kAwkwardKeys[i], kAwkwardKeys[(i + 1) % kAwkwardKeys.size()]);
  for (std::size_t i = 0; i < std::size(kDoubles); ++i) store().setDouble("d" + std::to_string(i), kDoubles[i]);
  for (std::size_t i = 0; i < std::size(kFloats); ++i) store().setFloat("f" + std::to_string(i), kFloats[i]);
  store().setInt("imin", INT32_MIN);
  store().setInt("imax", INT32_MAX);
  store().setBool("yes", true);
  store().setBool("no", false);
  store().setDouble("nan", std::nan(""));
  ASSERT_TRUE(store().flush());
  auto before = store().entries();

  store().reload();
  EXPECT_EQ(store().entries().size(), before.size());
  for (std::size_t i = 0; i < kAwkwardKeys.size(); ++i)
    EXPECT_EQ(store().getString(kAwkwardKeys[i]), kAwkwardKeys[(i + 1) % kAwkwardKeys.size()]) << i;
  for (std::size_t i = 0; i < std::size(kDoubles); ++i) {
    double got = store().getDouble("d" + std::to_string(i));
    EXPECT_EQ(std::signbit(got), std::signbit(kDoubles[i]));
    EXPECT_EQ(got, kDoubles[i]) << i;
  }
  for (std::size_t i = 0; i < std::size(kFloats); ++i) EXPECT_EQ(store().getFloat("f" + std::to_string(i)), kFloats[i]) << i;
  EXPECT_EQ(store().getInt("imin"), INT32_MIN);
  EXPECT_EQ(store().getInt("imax"), INT32_MAX);
  EXPECT_TRUE(store().getBool("yes"));
  EXPECT_FALSE(store().getBool("no", true));
  EXPECT_TRUE(std::isnan(store().getDouble("nan")));
  // Types are kept, not just values.
  for (const auto& [k, v] : before) EXPECT_EQ(store().entries().at(k).index(), v.index()) << k;

  // The file is line-based: no key or string may break a line.
  std::string file = readRaw(dir + "writable/store.kv");
  EXPECT_EQ(std::count(file.begin(), file.end(), '\n'), long(before.size() + 2));
}

TEST_F(StoreTest, WritesReachTheFileOnlyOnFlush) {
  store().setInt("score", 3);
  ASSERT_TRUE(store().flush());
  store().setInt("score", 4);
  store().setString("unsaved", "x");
  store().reload();
  EXPECT_EQ(store().getInt("score"), 3);
  EXPECT_FALSE(store().has("unsaved"));
  // clear() empties memory; the file follows at the next flush.
  store().clear();
  EXPECT_FALSE(store().has("score"));
  ASSERT_TRUE(store().flush());
  store().reload();
  EXPECT_TRUE(store().entries().empty());
}

// A flush that has nothing new to write may skip the write, but only while the
// file is still the one it wrote: one removed, replaced or written into since is
// written again.
TEST_F(StoreTest, AFlushWithNothingNewStillLeavesTheStoreInTheFile) {
  const std::string file = store().filePath();
  store().setInt("score", 3);
  ASSERT_TRUE(store().flush());
  const std::string written = readRaw(file);
  struct Case {
    const char* what;
    void (*disturb)(const std::string& file, const std::string& written);
  };
  const Case cases[] = {
      {"untouched", [](const std::string&, const std::string&) {}},
      {"removed", [](const std::string& f, const std::string&) { std::remove(f.c_str()); }},
      {"written into, same size",
       [](const std::string& f, const std::string& w) { writeRaw(f, std::string(w.size(), 'x')); }},
      {"replaced by another file",
       [](const std::string& f, const std::string& w) {
         writeRaw(f + ".other", w);
         std::rename((f + ".other").c_str(), f.c_str());
         writeRaw(f, "tide-store 1\n");  // then shortened in place
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.disturb(file, written);
    store().setInt("score", 3);  // the value it already has
    ASSERT_TRUE(store().flush());
    EXPECT_EQ(readRaw(file), written);
  }
}

TEST_F(StoreTest, ConvertsBetweenTypes) {
  store().setInt("i", 7);
  store().setBool("b", true);
  store().setDouble("d", -2.75);
  store().setString("numeric", "12");
  store().setString("word", "hello");
  EXPECT_TRUE(store().getBool("i"));
  EXPECT_EQ(store().getDouble("i"), 7.0);
  EXPECT_EQ(store().getString("i"), "7");
  EXPECT_EQ(store().getInt("b"), 1);
  EXPECT_EQ(store().getString("b"), "true");
  EXPECT_EQ(store().getInt("d"), -2);
  EXPECT_EQ(store().getString("d"), "-2.75");
  EXPECT_EQ(store().getInt("numeric"), 12);
  EXPECT_EQ(store().getInt("word", 5), 5);
  EXPECT_FALSE(store().getBool("word"));
}

TEST_F(StoreTest, WritesAndFlushesAreTraced) {
  TraceCapture trace("store");
  store().setBool("OssixDataFlag_Sitting In The sea.atlas", true);
  store().setInt("1000", -5);
  store().setFloat("f", 0.5f);
  store().setDouble("d", 0.1);
  store().setString("s", "a \"b\"");
  store().flush();
  ASSERT_EQ(trace.lines.size(), 6u);
  const char* keys[] = {"OssixDataFlag_Sitting In The sea.atlas", "1000", "f", "d", "s"};
  const nlohmann::json values[] = {true, -5, 0.5, 0.1, "a \"b\""};
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(trace.lines[i]["op"], "set");
    EXPECT_EQ(trace.lines[i]["key"], keys[i]);
    EXPECT_EQ(trace.lines[i]["value"], values[i]) << trace.lines[i].dump();
  }
  EXPECT_EQ(trace.lines[5]["op"], "flush");
  EXPECT_EQ(trace.lines[5]["keys"], 5);
  EXPECT_EQ(trace.lines[5]["ok"], true);
}

// A damaged file is kept aside whole; the store starts with the entries that read
// cleanly before the damage (a language choice survives a cut-off write), or
// empty when the file is not a store at all.
TEST_F(StoreTest, BrokenFileIsMovedAsideKeepingTheEntriesBeforeTheDamage) {
  KeyValueStore::Entries good{{"a", 1}, {"b", std::string("x")}};
  std::string valid = KeyValueStore::serialize(good);
  ASSERT_TRUE(KeyValueStore::parse(valid));
  struct Case {
    const char* name;
    std::string bytes;
    std::vector<std::string> kept;
  };
  std::string randomBytes(4096, '\0');
  std::mt19937 gen(7);
  for (char& c : randomBytes) c = char(gen());
  const Case cases[] = {
      {"empty file", "", {}},
      {"garbage", "\x89PNG\r\n\x1a\n", {}},
      {"random bytes", randomBytes, {}},
      {"other version", "tide-store 2\nend 0\n", {}},
      {"cut before the end line", valid.substr(0, valid.find("end")), {"a", "b"}},
      {"cut inside the end line", valid.substr(0, valid.size() - 2), {"a", "b"}},
      {"no final newline", valid.substr(0, valid.size() - 1), {"a", "b"}},
      // A line cut before its newline does not count, even if what is left parses.
      {"cut inside the second entry", valid.substr(0, valid.find("\"x\"") + 2), {"a"}},
      {"cut inside a number", "tide-store 1\ni \"a\" 1\ni \"lang\" 1", {"a"}},
      {"wrong count", "tide-store 1\ni \"a\" 1\nend 2\n", {"a"}},
      {"unknown type", "tide-store 1\nq \"a\" 1\nend 1\n", {}},
      {"int out of range", "tide-store 1\ni \"z\" 1\ni \"a\" 4294967296\nend 2\n", {"z"}},
      {"bad escape", "tide-store 1\ns \"a\\q\" \"x\"\nend 1\n", {}},
      {"unterminated key", "tide-store 1\ni \"a 1\nend 1\n", {}},
      {"written into after the first entry", valid.substr(0, valid.find("s \"b\"")) + "\x01\x02\n", {"a"}},
      {"trailing bytes", valid + "i \"c\" 3\n", {"a", "b"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::string path = dir + "writable/store.kv";
    std::remove((path + ".broken").c_str());
    writeRaw(path, c.bytes);
    TraceCapture logs("log");
    store().reload();
    std::vector<std::string> keys;
    for (const auto& [k, v] : store().entries()) keys.push_back(k);
    EXPECT_EQ(keys, c.kept);
    EXPECT_EQ(readRaw(path + ".broken"), c.bytes);
    EXPECT_FALSE(Files::isRegularFile(path));
    ASSERT_EQ(logs.lines.size(), 1u);
    const std::string text = logs.lines[0]["text"].get<std::string>();
    EXPECT_NE(text.find(path), std::string::npos);
    if (!c.kept.empty()) {
      EXPECT_NE(text.find("keeping the " + std::to_string(c.kept.size()) + " entries"), std::string::npos) << text;
    }
    // The game goes on and saves a fresh store.
    store().setInt("fresh", 1);
    ASSERT_TRUE(store().flush());
    store().reload();
    EXPECT_EQ(store().getInt("fresh"), 1);
    std::remove(path.c_str());
  }
}

// A store file whose line ends were turned into CRLF (an editor, a copy
// through another system) reads whole, strings with their own escaped CRs too.
TEST_F(StoreTest, CrlfLineEndsReadAsTheSameStore) {
  KeyValueStore::Entries entries{{"IsLocalAppLanguage", true},
                                 {"MyMultiLanguageID", 19},
                                 {"cr\r", std::string("ends in\r")},
                                 {"f", 0.5f}};
  std::string crlf;
  for (char c : KeyValueStore::serialize(entries)) {
    if (c == '\n') crlf += '\r';
    crlf += c;
  }
  const std::string path = dir + "writable/store.kv";
  writeRaw(path, crlf);
  TraceCapture logs("log");
  store().reload();
  EXPECT_TRUE(store().entries() == entries);
  EXPECT_TRUE(logs.lines.empty());
  EXPECT_FALSE(Files::isRegularFile(path + ".broken"));
  // A CR alone is still no line end.
  writeRaw(path, "tide-store 1\ri \"a\" 1\rend 1\r");
  store().reload();
  EXPECT_TRUE(store().entries().empty());
}

// Each damaged start keeps its own copy: the first stays in F.broken, the
// later ones are numbered.
TEST_F(StoreTest, EveryDamagedStoreIsKeptAsideUnderANameOfItsOwn) {
  const std::string path = dir + "writable/store.kv";
  const std::string copies[] = {"first damage", "tide-store 1\ni \"a\" 1\n", "third"};
  const std::string names[] = {path + ".broken", path + ".broken.2", path + ".broken.3"};
  for (int i = 0; i < 3; ++i) {
    writeRaw(path, copies[i]);
    TraceCapture logs("log");
    store().reload();
    ASSERT_EQ(logs.lines.size(), 1u);
    EXPECT_NE(logs.lines[0]["text"].get<std::string>().find("moved aside to " + names[i]),
              std::string::npos);
  }
  for (int i = 0; i < 3; ++i) EXPECT_EQ(readRaw(names[i]), copies[i]);
  EXPECT_EQ(store().getInt("a"), 0);  // the third start read nothing
}

// Every flush of a store that cannot be written fails; the log says so once, and
// once more when a write works again.
TEST_F(StoreTest, AnUnwritableStoreLogsItsFirstFailureAndTheFirstSuccessAfter) {
  const std::string path = store().filePath();
  ASSERT_TRUE(Files::makeDirs(path));  // a directory where the file should be
  TraceCapture logs("log");
  TraceCapture flushes("store");
  for (int i = 0; i < 30; ++i) {
    store().setInt("n", i);
    EXPECT_FALSE(store().flush());
  }
  ASSERT_EQ(logs.lines.size(), 1u);
  EXPECT_NE(logs.lines[0]["text"].get<std::string>().find("cannot write the store " + path),
            std::string::npos);
  ASSERT_EQ(::rmdir(path.c_str()), 0);
  for (int i = 0; i < 3; ++i) {
    store().setInt("n", 100 + i);
    EXPECT_TRUE(store().flush());
  }
  ASSERT_EQ(logs.lines.size(), 2u);
  EXPECT_NE(logs.lines[1]["text"].get<std::string>().find("written again"), std::string::npos);
  // The failures are still in the trace, one flush record each.
  std::size_t failed = 0;
  for (const auto& l : flushes.lines) failed += l["op"] == "flush" && l["ok"] == false;
  EXPECT_EQ(failed, 30u);
  store().reload();
  EXPECT_EQ(store().getInt("n"), 102);
}

TEST_F(StoreTest, FollowsTheConfiguredFile) {
  std::string other = dir + "nested/dir/custom.kv";
  store().setFilePath(other);
  store().setString("k", "v");
  ASSERT_TRUE(store().flush());
  EXPECT_TRUE(Files::isRegularFile(other));
  EXPECT_FALSE(Files::isRegularFile(dir + "writable/store.kv"));
  // A new writable directory means a new default file.
  store().setFilePath("");
  EXPECT_FALSE(store().has("k"));
  Files::get().setWritablePath(dir + "second");
  store().setInt("n", 2);
  ASSERT_TRUE(store().flush());
  EXPECT_TRUE(Files::isRegularFile(dir + "second/store.kv"));
  store().setFilePath(other);
  EXPECT_EQ(store().getString("k"), "v");
}

// A child flushes two alternating contents in a loop and is killed at random
// moments; each time, the file must hold one of them in full.
TEST_F(StoreTest, AKillDuringAFlushLeavesTheOldOrTheNewStoreNeverABrokenOne) {
  std::string path = dir + "writable/store.kv";
  auto content = [](int version) {
    KeyValueStore::Entries e;
    for (int i = 0; i < 500; ++i) e.emplace("key " + std::to_string(i), std::string(40, char('a' + version)));
    return e;
  };
  const KeyValueStore::Entries versions[2] = {content(0), content(1)};
  for (const auto& [k, v] : versions[0]) store().setString(k, std::get<std::string>(v));
  ASSERT_TRUE(store().flush());

  std::mt19937 rng(2024);
  std::uniform_int_distribution<int> delayUs(0, 4000);
  int sawNew = 0;
  for (int round = 0; round < 40; ++round) {
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      KeyValueStore& s = KeyValueStore::get();
      for (int n = 1;; ++n) {
        for (const auto& [k, v] : versions[n % 2]) s.setString(k, std::get<std::string>(v));
        s.flush();
      }
    }
    usleep(useconds_t(delayUs(rng)));
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    auto parsed = KeyValueStore::parse(readRaw(path));
    ASSERT_TRUE(parsed) << "round " << round;
    ASSERT_TRUE(*parsed == versions[0] || *parsed == versions[1]) << "round " << round;
    if (*parsed == versions[1]) ++sawNew;
  }
  // Whatever the timing, a reload gives a whole store, and the temporaries
  // the killed writers left are gone.
  store().reload();
  EXPECT_EQ(store().entries().size(), 500u);
  for (const auto& e : std::filesystem::directory_iterator(dir + "writable"))
    EXPECT_EQ(e.path().filename().string().find(".tmp"), std::string::npos) << e.path();
  RecordProperty("rounds_with_new_content", sawNew);
}

// Two games on one data folder: each flushes its own store into the same file
// many times over; no flush of either fails, and the file always reads whole.
TEST_F(StoreTest, TwoProcessesFlushingOneFileNeverFailEachOther) {
  constexpr int kFlushes = 300;
  auto flushAll = [](const char* who) {
    KeyValueStore& s = KeyValueStore::get();
    int failed = 0;
    for (int n = 0; n < kFlushes; ++n) {
      s.setString("writer", who);
      s.setInt("n", n);
      failed += !s.flush();
    }
    return failed;
  };
  TraceCapture logs("log");
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) _exit(std::min(flushAll("child"), 255));
  const int failed = flushAll("parent");
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "the child's failed flushes";
  EXPECT_EQ(failed, 0);
  EXPECT_TRUE(logs.lines.empty());
  auto parsed = KeyValueStore::parse(readRaw(dir + "writable/store.kv"));
  ASSERT_TRUE(parsed);
  EXPECT_EQ(parsed->size(), 2u);
  for (const auto& e : std::filesystem::directory_iterator(dir + "writable"))
    EXPECT_EQ(e.path().filename().string().find(".tmp"), std::string::npos) << e.path();
}

class FilesTest : public StoreTest {};

TEST_F(FilesTest, FindsAssetsByExactNameThroughTheSearchPaths) {
  std::string a = dir + "a/", b = dir + "b/";
  Files::makeDirs(a);
  Files::makeDirs(b);
  writeRaw(a + "only_in_a.png", "A");
  writeRaw(a + "both.png", "A");
  writeRaw(b + "both.png", "B");
  writeRaw(b + "phase3_back_ground_picbg01 (2).png", "B2");
  writeRaw(b + "Case.png", "C");
  Files::get().setSearchPaths({dir + "a", b});  // with and without the slash

  struct Case {
    std::string name;
    std::string path;  // empty: not found
  };
  const Case cases[] = {
      {"only_in_a.png", a + "only_in_a.png"},
      {"both.png", a + "both.png"},  // first directory wins
      {"phase3_back_ground_picbg01 (2).png", b + "phase3_back_ground_picbg01 (2).png"},
      {"phase3_back_ground_picbg01(2).png", ""},
      {"Case.png", b + "Case.png"},
      {"case.png", ""},
      {"missing.png", ""},
      {"", ""},
      {b + "Case.png", b + "Case.png"},  // full path, as given
      {"/nowhere/Case.png", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Files::get().fullPathFor(c.name), c.path) << c.name;
    EXPECT_EQ(Files::get().exists(c.name), !c.path.empty()) << c.name;
    auto stamp = Files::get().stampFor(c.name);
    EXPECT_EQ(stamp ? stamp->path : "", c.path) << c.name;
  }
  // The stamp is the resolved file's size and modification time.
  const auto when = std::filesystem::file_time_type::clock::now() - std::chrono::hours(5);
  std::filesystem::last_write_time(b + "Case.png", when);
  auto stamp = Files::get().stampFor("Case.png");
  ASSERT_TRUE(stamp);
  EXPECT_EQ(stamp->size, 1u);
  EXPECT_EQ(stamp->modified, std::chrono::file_clock::to_sys(when));
  EXPECT_EQ(Files::get().readFile("both.png").value_or("?"), "A");
  EXPECT_EQ(Files::get().readFile("phase3_back_ground_picbg01 (2).png").value_or("?"), "B2");
  EXPECT_FALSE(Files::get().readFile("missing.png"));
  // A directory is not a file.
  Files::makeDirs(b + "sub.png");
  EXPECT_FALSE(Files::get().exists("sub.png"));
  EXPECT_FALSE(Files::get().stampFor("sub.png"));
}

TEST_F(FilesTest, WritableDirectoryEndsInASlashAndIsCreated) {
  Files::get().setWritablePath(dir + "deep/er/still");
  EXPECT_EQ(Files::get().writablePath(), dir + "deep/er/still/");
  struct stat st;
  ASSERT_EQ(stat((dir + "deep/er/still").c_str(), &st), 0);
  EXPECT_TRUE(S_ISDIR(st.st_mode));
}

// A data folder named relatively (a relative --data, HOME unset, a relative
// XDG_DATA_HOME) is made absolute when set, and the store is read by its own
// path, not through the asset folders: the settings come back at the next start.
TEST_F(FilesTest, ARelativeDataFolderKeepsTheStoreAcrossStarts) {
  struct Env {
    const char* name;
    std::string value;
    bool set;
  };
  struct Case {
    const char* what;
    std::string writable;  // given to setWritablePath; empty: the default
    std::vector<Env> env;
    std::string folder;    // given to setDataFolder; empty: the engine's own
    std::string expected;  // under the current directory
  };
  const Case cases[] = {
      {"relative data folder", "rel", {}, "", "rel/"},
      {"dot-relative data folder", "./rel2/", {}, "game", "rel2/"},
      {"relative XDG_DATA_HOME", "", {{"XDG_DATA_HOME", "xdg", true}}, "game", "xdg/game/"},
      {"the engine's neutral folder", "", {{"XDG_DATA_HOME", "xdg", true}}, "", "xdg/tide/"},
      {"relative HOME", "", {{"XDG_DATA_HOME", "", false}, {"HOME", "home", true}}, "game",
       "home/.local/share/game/"},
      {"HOME and XDG_DATA_HOME unset", "", {{"XDG_DATA_HOME", "", false}, {"HOME", "", false}},
       "game", ""},
  };
  char old[4096];
  ASSERT_TRUE(::getcwd(old, sizeof old));
  const std::string run = dir + "cwd/";
  ASSERT_TRUE(Files::makeDirs(run));
  ASSERT_EQ(::chdir(run.c_str()), 0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::pair<std::string, std::optional<std::string>>> saved;
    for (const Env& e : c.env) {
      const char* v = std::getenv(e.name);
      saved.emplace_back(e.name, v ? std::optional<std::string>(v) : std::nullopt);
      if (e.set) ::setenv(e.name, e.value.c_str(), 1);
      else ::unsetenv(e.name);
    }
    auto start = [&] {
      Files::get().reset();
      Files::get().setSearchPaths({dir + "assets"});  // the store is not an asset
      if (!c.folder.empty()) Files::get().setDataFolder(c.folder);
      if (!c.writable.empty()) Files::get().setWritablePath(c.writable);
      store().setFilePath("");
      store().reload();
    };
    TraceCapture logs("log");
    start();
    EXPECT_EQ(Files::get().writablePath(), run + c.expected);
    store().setString("language", "it");
    ASSERT_TRUE(store().flush());
    start();
    EXPECT_EQ(store().getString("language"), "it");
    EXPECT_TRUE(logs.lines.empty()) << logs.lines[0].dump();
    EXPECT_FALSE(Files::isRegularFile(run + c.expected + "store.kv.broken"));
    std::remove((run + c.expected + "store.kv").c_str());
    for (const auto& [name, v] : saved) {
      if (v) ::setenv(name.c_str(), v->c_str(), 1);
      else ::unsetenv(name.c_str());
    }
  }
  ASSERT_EQ(::chdir(old), 0);
}

TEST_F(FilesTest, AtomicWriteReplacesTheWholeFileAndLeavesNoTemporary) {
  std::string path = Files::get().writablePath() + "Image_Save.png";
  std::string big(1 << 20, 'x');
  ASSERT_TRUE(Files::writeFileAtomic(path, big));
  ASSERT_TRUE(Files::writeFileAtomic(path, std::string("sm\0all", 6), true));
  EXPECT_EQ(readRaw(path), std::string("sm\0all", 6));
  for (const auto& e : std::filesystem::directory_iterator(Files::get().writablePath()))
    EXPECT_EQ(e.path().filename().string().find(".tmp"), std::string::npos) << e.path();
  // Parent directories are made as needed; an impossible path fails cleanly.
  EXPECT_TRUE(Files::writeFileAtomic(dir + "new/sub/file.bin", "z"));
  EXPECT_FALSE(Files::writeFileAtomic(path + "/inside-a-file", "z"));
  EXPECT_FALSE(Files::writeFileAtomic("", "z"));
}

}  // namespace
