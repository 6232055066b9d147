// The skeleton generator's two looks: the play look keeps everything the game
// names (so no game code tells them apart), its heads stay on their shoulders
// through every animation, and the pictures the levels glue to bones at fixed
// offsets meet the body parts they belong to.

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/ref.h"
#include "levels/level8/phase8_layout.h"
#include "process.h"
#include "skeleton/skeleton.h"
#include "skeleton/skeleton_data.h"
#include "test_support.h"

namespace fs = std::filesystem;
using tide::Vec2;

namespace {

// One stem read from a generated look.
struct Stem {
  tide::Atlas* atlas = nullptr;
  tide::SkeletonData* data = nullptr;
  ~Stem() {
    if (data) data->release();
    if (atlas) atlas->release();
  }
};
using Look = std::map<std::string, std::unique_ptr<Stem>>;

std::string generate(const fs::path& dir, const char* look) {
  fs::remove_all(dir);
  packgen::RunResult r =
      packgen::run({BV_SKELGEN, "--look", look, "--out", dir.string()}, (dir.string() + ".log"));
  return r.ok ? "" : r.message + "\n" + packtest::readFile(dir.string() + ".log");
}

void read(const fs::path& dir, Look& out) {
  for (const auto& e : fs::directory_iterator(dir)) {
    if (e.path().extension() != ".json") continue;
    const std::string stem = e.path().stem().string();
    auto s = std::make_unique<Stem>();
    std::string error;
    s->atlas = tide::Atlas::parse(packtest::readFile((dir / (stem + ".atlas")).string()),
                                  dir.string() + "/", &error);
    ASSERT_NE(s->atlas, nullptr) << stem << ": " << error;
    s->data = tide::SkeletonData::parse(packtest::readFile(e.path().string()), s->atlas, 1, &error);
    ASSERT_NE(s->data, nullptr) << stem << ": " << error;
    out[stem] = std::move(s);
  }
}

class SkelgenLooks : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    root_ = fs::temp_directory_path() / ("skelgen-looks-" + std::to_string(getpid()));
    fs::create_directories(root_);
    for (auto [look, into] : {std::pair{"test", &test_}, std::pair{"play", &play_}}) {
      std::string failure = generate(root_ / look, look);
      ASSERT_EQ(failure, "") << look;
      read(root_ / look, *into);
    }
  }
  static void TearDownTestSuite() {
    test_.clear();
    play_.clear();
    fs::remove_all(root_);
  }

  static fs::path root_;
  static Look test_, play_;
};
fs::path SkelgenLooks::root_;
Look SkelgenLooks::test_, SkelgenLooks::play_;

// ---- posing ----------------------------------------------------------------------

// The key times of an animation, and a point every 1/30 s between them.
std::vector<float> poseTimes(const tide::Animation& a) {
  std::set<float> times{0, a.duration};
  for (const auto& t : a.bones) times.insert(t.times.begin(), t.times.end());
  for (float t = 0; t < a.duration; t += 1.0f / 30) times.insert(t);
  return {times.begin(), times.end()};
}

// Poses the skeleton at every pose time of an animation and calls check(t)
// at each; stops at a fatal failure.
template <class Check>
void eachPose(tide::Skeleton& sk, const tide::Animation& a, Check check) {
  for (float t : poseTimes(a)) {
    sk.setToSetupPose();
    tide::applyAnimation(a, sk, t);
    sk.updateWorldTransform();
    check(t);
    if (::testing::Test::HasFatalFailure()) return;
  }
}

// The same through every animation of the skeleton's data: check(a, t).
template <class Check>
void eachAnimationPose(tide::Skeleton& sk, const tide::SkeletonData& data, Check check) {
  for (const tide::Animation& a : data.animations()) {
    eachPose(sk, a, [&](float t) { check(a, t); });
    if (::testing::Test::HasFatalFailure()) return;
  }
}

// A slot's current attachment corners in skeleton space: bottom-left,
// bottom-right, top-right, top-left.
std::vector<Vec2> corners(tide::Skeleton& sk, const char* slot) {
  tide::Slot* s = sk.findSlot(slot);
  if (!s || !s->getAttachment()) return {};
  const tide::Affine m = s->getBone().worldTransform();
  std::vector<Vec2> out;
  for (int i = 0; i < 4; ++i) out.push_back(m.apply(s->getAttachment()->corners()[i]));
  return out;
}

Vec2 mid(Vec2 a, Vec2 b) { return {(a.x + b.x) / 2, (a.y + b.y) / 2}; }

// Distance from p to the quad (0 inside it).
float distanceToQuad(Vec2 p, const std::vector<Vec2>& q) {
  bool inside = true;
  float best = 1e9f;
  for (int i = 0; i < 4; ++i) {
    Vec2 a = q[i], b = q[(i + 1) % 4];
    float ex = b.x - a.x, ey = b.y - a.y, px = p.x - a.x, py = p.y - a.y;
    if (ex * py - ey * px < 0) inside = false;
    float t = std::clamp((px * ex + py * ey) / (ex * ex + ey * ey), 0.0f, 1.0f);
    best = std::min(best, std::hypot(px - t * ex, py - t * ey));
  }
  return inside ? 0 : best;
}

Vec2 bonePoint(tide::Skeleton& sk, const char* bone, Vec2 offset) {
  tide::Bone* b = sk.findBone(bone);
  return {b->getWorldX() + offset.x, b->getWorldY() + offset.y};
}

// ---- what the game names stays ---------------------------------------------------

TEST_F(SkelgenLooks, PlayLookKeepsEveryNameTheGameUses) {
  ASSERT_FALSE(test_.empty());
  ASSERT_EQ(test_.size(), play_.size());
  for (const auto& [stem, t] : test_) {
    SCOPED_TRACE(stem);
    ASSERT_TRUE(play_.count(stem));
    const tide::SkeletonData& a = *t->data;
    const tide::SkeletonData& b = *play_.at(stem)->data;
    ASSERT_EQ(a.bones().size(), b.bones().size());
    for (std::size_t i = 0; i < a.bones().size(); ++i) {
      EXPECT_EQ(a.bones()[i].name, b.bones()[i].name);
      EXPECT_EQ(a.bones()[i].parent, b.bones()[i].parent);
      EXPECT_EQ(a.bones()[i].rotation, b.bones()[i].rotation) << a.bones()[i].name;
    }
    // Every slot, in the same draw order among themselves, on the same bone,
    // showing the same setup attachment; the play look may add face slots.
    int last = -1;
    for (const tide::SlotData& s : a.slots()) {
      int j = b.findSlot(s.name);
      ASSERT_GE(j, 0) << s.name;
      EXPECT_GT(j, last) << s.name;
      last = j;
      EXPECT_EQ(a.bones()[s.bone].name, b.bones()[b.slots()[j].bone].name) << s.name;
      ASSERT_NE(b.slots()[j].attachment, nullptr) << s.name;
      EXPECT_EQ(s.attachment->getName(), b.slots()[j].attachment->getName());
    }
    ASSERT_EQ(a.animations().size(), b.animations().size());
    for (const tide::Animation& an : a.animations()) {
      const tide::Animation* bn = b.findAnimation(an.name);
      ASSERT_NE(bn, nullptr) << an.name;
      EXPECT_FLOAT_EQ(an.duration, bn->duration) << an.name;
    }
  }
}

// The dress-up and the room swap pictures into these slots: the swapped
// picture takes the place and turn of the attachment it replaces.
TEST_F(SkelgenLooks, CleanersSwappedSlotsKeepTheirPlaces) {
  const tide::SkeletonData& a = *test_.at("cleaner")->data;
  const tide::SkeletonData& b = *play_.at("cleaner")->data;
  for (const char* slot :
       {"Dress", "Dress_Back_Part", "R_Slive", "Aron_Front", "Aron_Back", "L_shoes", "R_Shoes"}) {
    SCOPED_TRACE(slot);
    const tide::RegionAttachment* x = a.slots()[a.findSlot(slot)].attachment;
    const tide::RegionAttachment* y = b.slots()[b.findSlot(slot)].attachment;
    EXPECT_EQ(x->getX(), y->getX());
    EXPECT_EQ(x->getY(), y->getY());
    EXPECT_EQ(x->getRotation(), y->getRotation());
    EXPECT_EQ(x->getWidth(), y->getWidth());
    EXPECT_EQ(x->getHeight(), y->getHeight());
    const tide::BoneData& bx = a.bones()[a.slots()[a.findSlot(slot)].bone];
    const tide::BoneData& by = b.bones()[b.slots()[b.findSlot(slot)].bone];
    EXPECT_EQ(bx.x, by.x);
    EXPECT_EQ(bx.y, by.y);
  }
}

// ---- heads on shoulders ----------------------------------------------------------

// At every key of every animation of every figure with a head, the middle of
// the head picture's lower edge (the neck) stays on the top edge of the body
// it stands on: within a few units of it, and inside its width.
TEST_F(SkelgenLooks, HeadsStayOnTheirShoulders) {
  constexpr float kReach = 5;
  int checked = 0;
  for (const auto& [stem, s] : play_) {
    const tide::SkeletonData& data = *s->data;
    if (data.findSlot("Head") < 0) continue;
    const char* body = data.findSlot("Body") >= 0 ? "Body" : "Dress_Back_Part";
    ASSERT_GE(data.findSlot(body), 0) << stem;
    tide::Skeleton sk(data);
    eachAnimationPose(sk, data, [&](const tide::Animation& a, float t) {
      std::vector<Vec2> head = corners(sk, "Head"), torso = corners(sk, body);
      Vec2 neck = mid(head[0], head[1]), l = torso[3], r = torso[2];
      float ex = r.x - l.x, ey = r.y - l.y, len = std::hypot(ex, ey);
      float along = ((neck.x - l.x) * ex + (neck.y - l.y) * ey) / (len * len);
      float off = ((neck.y - l.y) * ex - (neck.x - l.x) * ey) / len;
      EXPECT_LE(std::fabs(off), kReach) << stem << " " << a.name << " at " << t;
      EXPECT_GT(along, 0.2f) << stem << " " << a.name << " at " << t;
      EXPECT_LT(along, 0.8f) << stem << " " << a.name << " at " << t;
      ++checked;
    });
  }
  EXPECT_GT(checked, 1000);
}

// The same check catches a head that stands off: the test look's sad looks
// turn the head about its lower edge and shift it, and its heads are drawn
// from their bone at the neck, so at least one key must fail there.
TEST_F(SkelgenLooks, TheShoulderCheckSeesAFloatingHead) {
  const tide::SkeletonData& data = *test_.at("Boy_01")->data;
  tide::Skeleton sk(data);
  const tide::Animation* a = data.findAnimation("Lookaround_Down_Right_Sad");
  ASSERT_NE(a, nullptr);
  float worst = 0;
  eachPose(sk, *a, [&](float) {
    std::vector<Vec2> head = corners(sk, "Head"), torso = corners(sk, "Body");
    Vec2 neck = mid(head[0], head[1]);
    worst = std::max(worst, std::fabs(neck.y - mid(torso[2], torso[3]).y));
  });
  EXPECT_GT(worst, 15);
}

// ---- marks on the body -----------------------------------------------------------

// Pictures the levels glue to a bone at a fixed offset (in skeleton units, not
// turned with the bone), with the piece each belongs on and how far its centre
// may lie outside that piece (about half the picture).
struct Mark {
  const char* what;
  std::vector<const char*> stems;
  const char* bone;
  Vec2 offset;
  const char* onSlot;
  float reach;
};

const std::vector<const char*> kPatients{"Boy_01", "Boy_02", "Girl_02", "Girl_03"};
const std::vector<const char*> kBoyPatients{"Boy_01", "Boy_02"};
const std::vector<const char*> kGirlPatients{"Girl_02", "Girl_03"};

const Mark kMarks[] = {
    // level 8's cases
    {"bump", kPatients, "Head", {-10, 110}, "Head", 0},
    {"thorn on the shoulder", kPatients, "L_Hand3", {180, 120}, "R_Hand1", 20},
    {"thorn on the thigh", kPatients, "L_Leg1", {90, -40}, "R_Leg1", 20},
    {"thorn on the shin", kPatients, "R_Leg2", {-70, -40}, "L_Leg2", 20},
    {"thorn on the belly", kPatients, "Body", {-50, 60}, "Body", 0},
    {"boy's bruise on the body", kBoyPatients, "Body", {0, 120}, "Body", 0},
    {"girl's bruise on the body", kGirlPatients, "Body", {10, 100}, "Body", 0},
    {"bruise on the face", kPatients, "Lips", {0, 10}, "Head", 0},
    {"oxygen mask", kPatients, "Lips", {0, 35}, "Head", 0},
    {"injection", kPatients, "R_Hand2", {-170, -10}, "L_Hand2", 12},
    {"jar", kPatients, "R_Hand3", {-235, -20}, "L_Hand3", 20},
    {"cast", kPatients, "R_Hand3", {-15, 30}, "R_Hand2", 12},
    {"bandage", kPatients, "R_Hand1", {30, -45}, "R_Hand1", 12},
    // level 4's diving mask, over the eyes
    {"diving mask", {"Girl_01", "Girl_02", "Girl_03", "Girl_04", "Boy_01", "Boy_02"}, "Lips", {0, 45}, "Eyes", 0},
};

TEST_F(SkelgenLooks, MarksMeetTheirBodyParts) {
  for (const Mark& m : kMarks) {
    for (const char* stem : m.stems) {
      tide::Skeleton sk(*play_.at(stem)->data);
      sk.setToSetupPose();
      sk.updateWorldTransform();
      std::vector<Vec2> part = corners(sk, m.onSlot);
      ASSERT_EQ(part.size(), 4u) << m.onSlot << " of " << stem;
      EXPECT_LE(distanceToQuad(bonePoint(sk, m.bone, m.offset), part), m.reach)
          << m.what << " on " << stem;
    }
  }
}

// Level 8: the ice bag comes down at a fixed place beside the seated patient
// (drawn at 0.85); the bump, glued to the head, must be under it while the
// patient plays the look the bag starts.
TEST_F(SkelgenLooks, TheIceBagComesDownOnTheBump) {
  constexpr float kSeatedScale = 0.85f, kReach = 20;
  for (const char* stem : kPatients) {
    const bool girl = stem[0] == 'G';
    const Vec2 rest = girl ? level8::kIceBagOnBumpGirl : level8::kIceBagOnBump;
    const Vec2 bag{(rest.x - level8::kPatientSeated.x) / kSeatedScale,
                   (rest.y - level8::kPatientSeated.y) / kSeatedScale};
    const tide::SkeletonData& data = *play_.at(stem)->data;
    tide::Skeleton sk(data);
    const tide::Animation* a = data.findAnimation("Ideal_Sad_EB_With");
    ASSERT_NE(a, nullptr);
    eachPose(sk, *a, [&](float t) {
      Vec2 bump = bonePoint(sk, "Head", {-10, 110});
      EXPECT_LE(std::hypot(bump.x - bag.x, bump.y - bag.y), kReach) << stem << " at " << t;
    });
  }
}

// Level 4: a cap 130 x 70 glued above the head bone sits on the crown: its
// lower edge below the top of the hair, its centre above the face.
TEST_F(SkelgenLooks, CapsSitOnTheCrown) {
  const struct {
    const char* stem;
    Vec2 at;
  } caps[] = {{"Girl_01", {-5, 200}}, {"Girl_02", {0, 225}}, {"Boy_02", {-10, 210}},
              {"Girl_03", {-5, 200}}, {"Boy_01", {0, 210}},  {"Girl_04", {0, 215}}};
  for (const auto& c : caps) {
    tide::Skeleton sk(*play_.at(c.stem)->data);
    sk.setToSetupPose();
    sk.updateWorldTransform();
    std::vector<Vec2> head = corners(sk, "Head");
    ASSERT_EQ(head.size(), 4u) << c.stem;
    const float top = mid(head[2], head[3]).y;
    const Vec2 cap = bonePoint(sk, "Head", c.at);
    EXPECT_LT(cap.y - 35, top - 6) << c.stem << ": the cap floats above the hair";
    EXPECT_GT(cap.y, top - 20) << c.stem << ": the cap hides the face";
  }
}

// ---- the main screen's beach -----------------------------------------------------

// The main screen stands its beach children at fixed places and sizes
// (screens/main_screen.cpp; design space, y up, the skeleton root at the
// place): in every pose, every piece of them stays off the play button's and
// the title's pictures (their whole boxes, which are also where they are
// tapped).
TEST_F(SkelgenLooks, BeachChildrenStayOffThePlayButtonAndTheTitle) {
  struct Box {
    const char* what;
    float x0, y0, x1, y1;
  };
  const Box kept[] = {{"the play button", 552 - 100, 334 - 100, 552 + 100, 334 + 100},
                      {"the title", 573 - 260, 575 - 100, 573 + 260, 575 + 100}};
  const struct {
    const char* stem;
    float factor;
    Vec2 at;
  } children[] = {{"Boy_02", 0.4f, {80, 417}},
                  {"Girl_Standing_On_Beach_With_Ball", 0.85f, {669, -20}},
                  {"Sitting In The sea", 0.8f, {466, 90}},
                  {"Sitting_Beach_Girl", 0.2f, {187, 93}}};
  int checked = 0;
  for (const auto& c : children) {
    const tide::SkeletonData& data = *play_.at(c.stem)->data;
    tide::Skeleton sk(data);
    eachAnimationPose(sk, data, [&](const tide::Animation& a, float t) {
      for (const tide::SlotData& slot : data.slots()) {
        const std::vector<Vec2> q = corners(sk, slot.name.c_str());
        if (q.empty()) continue;
        Box piece{"", 1e9f, 1e9f, -1e9f, -1e9f};  // the piece's box in design space
        for (Vec2 p : q) {
          const float x = c.at.x + c.factor * p.x, y = c.at.y + c.factor * p.y;
          piece.x0 = std::min(piece.x0, x), piece.x1 = std::max(piece.x1, x);
          piece.y0 = std::min(piece.y0, y), piece.y1 = std::max(piece.y1, y);
        }
        for (const Box& b : kept)
          ASSERT_FALSE(piece.x0 < b.x1 && piece.x1 > b.x0 && piece.y0 < b.y1 && piece.y1 > b.y0)
              << c.stem << "'s " << slot.name << " is on " << b.what << " in " << a.name << " at " << t;
        ++checked;
      }
    });
    if (HasFatalFailure()) return;
  }
  EXPECT_GT(checked, 1000);
}

}  // namespace
