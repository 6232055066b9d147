// The headless driver, its script language and the executable's command line.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "driver/command_line.h"
#include "driver/script.h"

using tide::ScriptCommand;
using K = ScriptCommand::Kind;

namespace {

// ---- script parsing ------------------------------------------------------------

struct GoodLine {
  const char* text;
  K kind;
  double x, y, x2, y2, seconds;
  int id;
};

TEST(Script, ParsesEachCommand) {
  const GoodLine cases[] = {
      {"wait 1.5", K::Wait, 0, 0, 0, 0, 1.5, 0},
      {"wait 0", K::Wait, 0, 0, 0, 0, 0, 0},
      {"down 10 20", K::Down, 10, 20, 0, 0, 0, 0},
      {"down -5.5 1e2 3", K::Down, -5.5, 100, 0, 0, 0, 3},
      {"move 1 2 1", K::Move, 1, 2, 0, 0, 0, 1},
      {"  up\t7 8   2  ", K::Up, 7, 8, 0, 0, 0, 2},
      {"tap 512 384", K::Tap, 512, 384, 0, 0, 0, 0},
      {"drag 1 2 3 4", K::Drag, 1, 2, 3, 4, 0.25, 0},
      {"drag 1 2 3 4 1.0", K::Drag, 1, 2, 3, 4, 1.0, 0},
      {"key back", K::KeyBack, 0, 0, 0, 0, 0, 0},
      {"background", K::Background, 0, 0, 0, 0, 0, 0},
      {"foreground # back again", K::Foreground, 0, 0, 0, 0, 0, 0},
  };
  for (const GoodLine& c : cases) {
    SCOPED_TRACE(c.text);
    std::vector<ScriptCommand> out;
    tide::ScriptError err;
    ASSERT_TRUE(tide::parseScript(c.text, out, err)) << err.message;
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].kind, c.kind);
    EXPECT_EQ(out[0].line, 1);
    EXPECT_DOUBLE_EQ(out[0].x, c.x);
    EXPECT_DOUBLE_EQ(out[0].y, c.y);
    EXPECT_DOUBLE_EQ(out[0].x2, c.x2);
    EXPECT_DOUBLE_EQ(out[0].y2, c.y2);
    EXPECT_DOUBLE_EQ(out[0].seconds, c.seconds);
    EXPECT_EQ(out[0].id, c.id);
  }
}

TEST(Script, TextArgumentsAndValues) {
  std::vector<ScriptCommand> out;
  tide::ScriptError err;
  ASSERT_TRUE(tide::parseScript("callback ScaleMyView 89\n"
                                "callback saveShareCallback  two  words \n"
                                "callback isAdColonyAdAvailable\n"
                                "random 0 4294967295 17\n"
                                "shot out dir/screen 1.png\n"
                                "monkey 200 7\n",
                                out, err))
      << err.message;
  ASSERT_EQ(out.size(), 6u);
  EXPECT_EQ(out[0].name, "ScaleMyView");
  EXPECT_EQ(out[0].text, "89");
  EXPECT_EQ(out[1].text, "two  words");  // inner blanks kept
  EXPECT_FALSE(out[2].text.has_value());
  EXPECT_EQ(out[3].values, (std::vector<uint32_t>{0u, 4294967295u, 17u}));
  EXPECT_EQ(out[4].name, "out dir/screen 1.png");
  EXPECT_EQ(out[5].events, 200u);
  EXPECT_EQ(out[5].seed, 7u);
}

TEST(Script, CommentsAndBlankLinesKeepLineNumbers) {
  std::vector<ScriptCommand> out;
  tide::ScriptError err;
  ASSERT_TRUE(tide::parseScript("# intro\n\n   \nwait 1 # one second\r\n#tap 1 1\ntap 3 4\n", out, err));
  ASSERT_EQ(out.size(), 2u);
  EXPECT_EQ(out[0].line, 4);
  EXPECT_EQ(out[1].line, 6);
  // '#' inside a word is not a comment.
  ASSERT_TRUE(tide::parseScript("callback saveShareCallback a#b", out, err));
  EXPECT_EQ(out[0].text, "a#b");
}

TEST(Script, BadLinesReportTheirLineNumber) {
  const char* bad[] = {
      "jump 1 2",           // unknown command
      "wait",               // missing argument
      "wait -1",            // negative time
      "wait 1 2",           // extra argument
      "wait soon",          // not a number
      "wait nan",           // not finite
      "down 1",             // missing y
      "down 1 2 -1",        // negative id
      "down 1 2 1.5",       // fractional id
      "up 1 2 3 4",         // extra argument
      "tap 1 2 3",          // tap takes no id
      "drag 1 2 3",         // missing y2
      "drag 1 2 3 4 -1",    // negative duration
      "key home",           // only back is known
      "key",                // missing key
      "background now",     // takes nothing
      "callback",           // missing name
      "random",             // missing values
      "random 4294967296",  // above 32 bits
      "random -1",          // negative
      "random 1.5",         // fractional
      "shot",               // missing file
      "monkey 10",          // missing seed
      "monkey 0 1",         // no events
      "monkey 10 x",        // bad seed
  };
  for (const char* line : bad) {
    SCOPED_TRACE(line);
    std::vector<ScriptCommand> out;
    tide::ScriptError err;
    std::string text = std::string("wait 1\n# fine\n") + line + "\nwait 1\n";
    EXPECT_FALSE(tide::parseScript(text, out, err));
    EXPECT_EQ(err.line, 3);
    EXPECT_FALSE(err.message.empty());
    EXPECT_TRUE(out.empty());  // nothing of a bad script runs
  }
}

// ---- command line --------------------------------------------------------------

bool parse(std::vector<std::string> args, tide::LaunchOptions& o, std::string& err) {
  tide::LaunchOptions defaults;
  defaults.dataDir = "/default/data/";
  defaults.assetDirs = {"/default/pack"};
  return tide::parseCommandLine(args, defaults, o, err);
}

TEST(CommandLine, DefaultsAndEveryOption) {
  tide::LaunchOptions o;
  std::string err;
  ASSERT_TRUE(parse({}, o, err));
  EXPECT_FALSE(o.headless);
  EXPECT_EQ(o.frame.width, 1024);
  EXPECT_EQ(o.frame.height, 768);
  EXPECT_EQ(o.language, "en");
  EXPECT_FALSE(o.languageGiven);
  EXPECT_FALSE(o.seed.has_value());
  EXPECT_EQ(o.dataDir, "/default/data/");
  EXPECT_EQ(o.assetDirs, std::vector<std::string>{"/default/pack"});
  EXPECT_FALSE(o.strict);

  ASSERT_TRUE(parse({"--headless", "--script", "s.txt", "--trace", "-", "--frame", "1136x640",
                     "--lang", "it", "--seed", "4294967295", "--data", "/tmp/d", "--assets",
                     "/a", "--scene", "Phase1", "--strict"},
                    o, err))
      << err;
  EXPECT_TRUE(o.headless);
  EXPECT_EQ(o.scriptPath, "s.txt");
  EXPECT_EQ(o.tracePath, "-");
  EXPECT_EQ(o.frame.width, 1136);
  EXPECT_EQ(o.frame.height, 640);
  EXPECT_EQ(o.language, "it");
  EXPECT_TRUE(o.languageGiven);
  EXPECT_EQ(o.seed, 4294967295u);
  EXPECT_EQ(o.dataDir, "/tmp/d/");  // a directory path ends with '/'
  EXPECT_EQ(o.assetDirs, std::vector<std::string>{"/a"});
  EXPECT_EQ(o.scene, "Phase1");
  EXPECT_TRUE(o.strict);
}

TEST(CommandLine, RejectsBadArguments) {
  const std::vector<std::vector<std::string>> bad = {
      {"--window"},        {"headless"},          {"--script"},
      {"--frame", "1024"}, {"--frame", "0x768"},  {"--frame", "axb"},
      {"--frame", "-1x2"}, {"--seed", "-1"},      {"--seed", "4294967296"},
      {"--seed", "12ab"},  {"--trace", ""},       {"--scene"},
  };
  for (const auto& args : bad) {
    SCOPED_TRACE(args[0] + (args.size() > 1 ? " " + args[1] : ""));
    tide::LaunchOptions o;
    std::string err;
    EXPECT_FALSE(parse(args, o, err));
    EXPECT_FALSE(err.empty());
  }
}

}  // namespace
