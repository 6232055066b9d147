/*
 * Runs small plist documents through tide::parsePlist and checks the PlistValue tree that comes
 * back, or the error text when the document is refused. Most tests work on strings in memory,
 * wrapped in the standard header by doc(). The file tests write into a temporary directory that is
 * set as the search path, then load by name through PlistDict::createWithFile, whose result
 * belongs to the autorelease pool until retained. Failed loads are observed through the trace,
 * where LogCapture picks out the log lines.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "core/log.h"
#include "core/ref.h"
#include "core/trace.h"
#include "store/files.h"
#include "store/plist.h"

using tide::PlistDict;
using tide::PlistValue;
using Kind = tide::PlistValue::Kind;

namespace {

// The body is inserted as is, so a caller can pass broken markup and still get a proper header and
// closing plist tag around it.
std::string doc(const std::string& body) {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
         "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
         "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
         "<plist version=\"1.0\">\n" +
         body + "\n</plist>\n";
}

// Log lines written while the object lives.
struct LogCapture {
  std::vector<std::string> lines;
  int id;
  LogCapture() {
    tide::setLogToStderr(false);
    // The sink holds this object's address, so a LogCapture must stay where it was built until its
    // destructor removes the sink.
    id = tide::Trace::get().addSink([this](const std::string& l) {
      auto j = nlohmann::json::parse(l);
      // The trace carries other events too; counting just "log" records lets a test expect an
      // exact number of lines.
      if (j["ev"] == "log") lines.push_back(j["text"]);
    });
  }
  ~LogCapture() {
    tide::Trace::get().removeSink(id);
    tide::setLogToStderr(true);
  }
};

TEST(Plist, ReadsEveryValueType) {
  struct Case {
    const char* xml;
    Kind kind;
    double number;     // asDouble
    std::string text;  // asString
  };
  // Each row also pins the conversions across kinds: the string "2.5" reads as the number 2.5,
  // true as 1, and containers and data as 0 and an empty string. Reals are printed in short form,
  // so -1e3 becomes "-1000" and 3 has no decimal point.
  const Case cases[] = {
      {"<string>phase3_back_ground_picbg01 (2).png</string>", Kind::String, 0, "phase3_back_ground_picbg01 (2).png"},
      {"<string>a &amp; &lt;b&gt; \xe6\xb5\xb7</string>", Kind::String, 0, "a & <b> \xe6\xb5\xb7"},
      {"<string>  keeps blanks  </string>", Kind::String, 0, "  keeps blanks  "},
      {"<string/>", Kind::String, 0, ""},
      {"<string>2.5</string>", Kind::String, 2.5, "2.5"},
      {"<integer>42</integer>", Kind::Integer, 42, "42"},
      {"<integer> -7 </integer>", Kind::Integer, -7, "-7"},
      {"<integer>9223372036854775807</integer>", Kind::Integer, 9223372036854775807.0, "9223372036854775807"},
      {"<real>0.25</real>", Kind::Real, 0.25, "0.25"},
      {"<real>-1e3</real>", Kind::Real, -1000, "-1000"},
      {"<real>3</real>", Kind::Real, 3, "3"},
      {"<real>+infinity</real>", Kind::Real, HUGE_VAL, "inf"},
      {"<true/>", Kind::Bool, 1, "true"},
      {"<false/>", Kind::Bool, 0, "false"},
      {"<data>aGk=</data>", Kind::Data, 0, ""},
      {"<array/>", Kind::Array, 0, ""},
      {"<dict/>", Kind::Dict, 0, ""},
  };
  for (const auto& c : cases) {
    std::string error;
    auto v = tide::parsePlist(doc(c.xml), &error);
    // Stops here on failure, because the checks below dereference v.
    ASSERT_TRUE(v) << c.xml << ": " << error;
    EXPECT_EQ(v->kind(), c.kind) << c.xml;
    EXPECT_EQ(v->asDouble(), c.number) << c.xml;
    EXPECT_EQ(v->asString(), c.text) << c.xml;
  }
}

TEST(Plist, DecodesDataFromBase64) {
  struct Case {
    const char* base64;
    std::vector<uint8_t> bytes;
  };
  // The rows cover two, one and no padding characters, giving one, two and three bytes. In "/+8="
  // the digits 63, 62 and 60 join to the bits of 0xff 0xef, with two zero bits left over.
  const Case cases[] = {
      {"", {}},
      {"AA==", {0}},
      {"AAE=", {0, 1}},
      {"AAEC", {0, 1, 2}},
      {"iVBO\n  Rw0K\tGgo=", {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'}},  // wrapped as in files
      {"/+8=", {0xff, 0xef}},
  };
  for (const auto& c : cases) {
    auto v = tide::parsePlist(doc(std::string("<data>") + c.base64 + "</data>"));
    ASSERT_TRUE(v) << c.base64;
    EXPECT_EQ(v->asData(), c.bytes) << c.base64;
  }
}

TEST(Plist, LooksUpByKeyThenByIndex) {
  auto v = tide::parsePlist(doc(R"(<dict>
    <key>kind</key><string>gravity</string>
    <key>startColor</key><array><real>1</real><real>0.5</real><real>0.25</real><real>1</real></array>
    <key>frames</key><dict>
      <key>door.png</key><dict><key>rect</key><array><integer>1</integer><integer>2</integer></array></dict>
    </dict>
    <key>maxParticles</key><integer>10</integer>
    <key>maxParticles</key><integer>20</integer>
  </dict>)"));
  ASSERT_TRUE(v);
  const PlistValue& root = *v;
  EXPECT_EQ(root["kind"].asString(), "gravity");
  EXPECT_EQ(root["startColor"].size(), 4u);
  EXPECT_EQ(root["startColor"][2].asDouble(), 0.25);
  EXPECT_EQ(root["frames"]["door.png"]["rect"][1].asInt(), 2);
  EXPECT_EQ(root["maxParticles"].asInt(), 20);  // the last of equal keys
  // Misses give null at any depth, and the caller's default.
  EXPECT_TRUE(root["nothing"].isNull());
  // Four elements have indexes 0 to 3, so 4 is the first one past the end. The next two lines use
  // the wrong sort of lookup: an index on a string, then a key on an array.
  EXPECT_TRUE(root["startColor"][4].isNull());
  EXPECT_TRUE(root["kind"][0].isNull());
  EXPECT_TRUE(root["startColor"]["r"].isNull());
  EXPECT_TRUE(root["nothing"]["deeper"][3].isNull());
  EXPECT_EQ(root["nothing"].asDouble(-1), -1);
  EXPECT_EQ(root["frames"].asString("x"), "x");
  EXPECT_FALSE(root.has("nothing"));
  EXPECT_TRUE(root.has("frames"));
  // File order is kept.
  ASSERT_EQ(root.asDict().size(), 5u);
  EXPECT_EQ(root.asDict()[1].first, "startColor");
}

// A large dict answers its lookups the same way: the last of equal keys wins,
// misses are null, copies of the value share it.
TEST(Plist, LargeDictsLookUpLikeSmallOnes) {
  std::string body;
  // Keys wrap at 4000, so k0 to k999 occur twice and k1000 to k3999 once. For example k999 gets
  // 999 and later 4999, while k1000 gets just 1000.
  for (int i = 0; i < 5000; ++i) body += "<key>k" + std::to_string(i % 4000) + "</key><integer>" + std::to_string(i) + "</integer>";
  auto v = tide::parsePlist(doc("<dict>" + body + "</dict>"));
  ASSERT_TRUE(v);
  const PlistValue copy = *v;
  // The cast gives both list entries the same pointer type, which the braced list needs for its
  // type to be deduced.
  for (const PlistValue* root : {static_cast<const PlistValue*>(&*v), &copy}) {
    EXPECT_EQ(root->size(), 5000u);
    EXPECT_EQ((*root)["k0"].asInt(), 4000);     // the last of equal keys
    EXPECT_EQ((*root)["k999"].asInt(), 4999);
    EXPECT_EQ((*root)["k1000"].asInt(), 1000);  // a key given once
    EXPECT_TRUE((*root)["k4000"].isNull());
    // "k" is a prefix of the stored keys but not a key itself, so a match must cover the whole
    // name.
    EXPECT_FALSE(root->has("k"));
  }
  v.reset();
  EXPECT_EQ(copy["k3999"].asInt(), 3999);  // the copy outlives the original
}

TEST(Plist, RejectsMalformedDocuments) {
  // These go to the parser without doc(), so each string is the complete input. The twenty-digit
  // integer is made of valid digits but exceeds the 64-bit range, whose largest value has
  // nineteen.
  const char* cases[] = {
      "",
      "not xml at all",
      "<plist><dict><key>a</key><string>x</dict></plist>",        // broken XML
      "<plist></plist>",                                           // no value
      "<plist><dict/><dict/></plist>",                             // two values
      "<plist><dict><key>a</key></dict></plist>",                  // key without value
      "<plist><dict><string>x</string></dict></plist>",            // value without key
      "<plist><dict><key>a</key><date>2020</date></dict></plist>", // unknown element
      "<plist><integer>12abc</integer></plist>",
      "<plist><integer>99999999999999999999</integer></plist>",
      "<plist><integer></integer></plist>",
      "<plist><real>fast</real></plist>",
      "<plist><data>a$b=</data></plist>",
      "<plist><data>A</data></plist>",                             // a lone base64 digit
      "<plist><data>AA==AA</data></plist>",                        // data after padding
      "<plist><true>yes</true></plist>",
      "<plist><string><string>x</string></string></plist>",
  };
  for (const char* xml : cases) {
    // Declared inside the loop so that a message left by one case cannot satisfy the check for the
    // next.
    std::string error;
    EXPECT_FALSE(tide::parsePlist(xml, &error)) << xml;
    EXPECT_FALSE(error.empty()) << xml;
  }
  // Nesting beyond any real file is refused, not recursed into.
  std::string deep;
  // The tags balance, so depth is the one thing wrong with this document.
  for (int i = 0; i < 90; ++i) deep += "<array>";
  for (int i = 0; i < 90; ++i) deep += "</array>";
  EXPECT_FALSE(tide::parsePlist(doc(deep)));
}

class PlistFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp replaces the X's in place, which is why this is a writable array and not a pointer
    // to a literal.
    char tmpl[] = "/tmp/bv_plist_XXXXXX";
    ASSERT_TRUE(mkdtemp(tmpl));
    // The trailing slash matters: put() forms paths by plain concatenation.
    dir = std::string(tmpl) + "/";
    tide::Files::get().setSearchPaths({dir});
  }
  void TearDown() override {
    // Releases dictionaries still held by the pool, so none carries over into the next test.
    tide::AutoreleasePool::get().drain();
    tide::Files::get().reset();
    std::system(("rm -rf '" + dir + "'").c_str());
  }
  void put(const std::string& name, const std::string& bytes) {
    // The stream is a temporary, closed at the end of this statement, so the file is complete
    // before a test loads it.
    std::ofstream(dir + name, std::ios::binary) << bytes;
  }
  std::string dir;
};

TEST_F(PlistFileTest, AFileGivesARetainableDictionary) {
  put("smoke (1).plist", doc("<dict><key>kind</key><string>radius</string><key>life</key><real>1.5</real></dict>"));
  PlistDict* d = PlistDict::createWithFile("smoke (1).plist");
  ASSERT_NE(d, nullptr);
  EXPECT_EQ((*d)["kind"].asString(), "radius");
  EXPECT_EQ((*d)["life"].asDouble(), 1.5);
  EXPECT_EQ(d->size(), 2u);
  // The count goes from 1, held by the pool, to 2; the drain takes it back to 1, and the release
  // below gives up the last reference, after which d must not be used.
  d->retain();
  tide::AutoreleasePool::get().drain();
  EXPECT_EQ(d->referenceCount(), 1u);  // survives the frame's drain while retained
  EXPECT_TRUE(d->has("life"));
  d->release();
}

TEST_F(PlistFileTest, MissingOrMalformedFilesGiveNullAndALogLineNamingThem) {
  put("broken.plist", doc("<dict><key>a</key>"));
  // Well-formed plist, but the root is an array, which cannot become a PlistDict.
  put("array_root.plist", doc("<array><integer>1</integer></array>"));
  // Past the size limit, however well formed: judged before it is read.
  std::string big = "<dict><key>a</key><string>" + std::string(tide::kMaxPlistBytes, 'x') + "</string></dict>";
  put("huge.plist", doc(big));
  const char* names[] = {"nowhere.plist", "broken.plist", "array_root.plist", "huge.plist"};
  for (const char* name : names) {
    // A new capture for each name makes the expected count of one line apply to that file alone.
    LogCapture logs;
    EXPECT_EQ(PlistDict::createWithFile(name), nullptr) << name;
    ASSERT_EQ(logs.lines.size(), 1u) << name;
    EXPECT_NE(logs.lines[0].find(name), std::string::npos) << logs.lines[0];
  }
  std::string error;
  // The same limit holds for text parsed from memory, with the reason given in error.
  EXPECT_FALSE(tide::parsePlist(doc(big), &error));
  // The number is spelled out, so changing kMaxPlistBytes means changing this text too.
  EXPECT_NE(error.find("larger than the limit of 8388608 bytes"), std::string::npos) << error;
  // Just under the limit it reads.
  std::string under = doc("<string></string>");
  // Pads the string element until the document is exactly kMaxPlistBytes long: a shell of 200
  // bytes would get kMaxPlistBytes - 200 letters. The limit itself is therefore still accepted.
  under.insert(under.find("</string>"), tide::kMaxPlistBytes - under.size(), 'y');
  EXPECT_TRUE(tide::parsePlist(under));
}

}  // namespace
