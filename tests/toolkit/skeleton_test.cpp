// The skeleton-data cache, the texture swap and bone-glued sprites, played over
// the placeholder skeletons.
#include <gtest/gtest.h>

#include <cmath>

#include "app/game_fixture.h"
#include "core/director.h"
#include "core/scene.h"
#include "gfx/sprite.h"
#include "gfx/texture.h"
#include "skeleton/skeleton_data.h"
#include "store/key_value_store.h"
#include "toolkit/skeleton_data_cache.h"
#include "toolkit/skeleton_sprite.h"
#include "toolkit/skeleton_texture.h"

using bvtest::logCount;
using bvtest::makeDriver;
using tide::KeyValueStore;

namespace {

// A node built from registered data logs this line, so its count tells shared builds from parsed
// ones. The trailing space belongs to the text.
const std::string kCacheLine = "Boy_02.atlas Created From Cache Animations ";

// A running scene to put nodes in.
tide::Scene* runningScene(tide::HeadlessDriver& d) {
  return d.runningScene() && d.runningScene()->layerClassName() == "Scene" ? d.runningScene()
                                                                          : bvtest::emptyScene(d);
}

// The atlas name is the cache key, so within a run the first call normally registers the data and
// later calls share it.
AnimatedSkeleton* boy() { return AnimatedSkeleton::createWithFile("Boy_02.json", "Boy_02.atlas", 1); }

// ---- cache ----------------------------------------------------------------------------

TEST(SkeletonCache, FirstNodeRegistersLaterNodesShare) {
  auto d = makeDriver();
  ASSERT_TRUE(d->launch());
  tide::Scene* scene = runningScene(*d);
  KeyValueStore& s = KeyValueStore::get();

  AnimatedSkeleton* first = boy();
  scene->addChild(first);
  ASSERT_FALSE(first->isEmpty());
  EXPECT_EQ(logCount(*d, kCacheLine), 0u);
  // Registering writes a flag and a slot number under the atlas name, moves the next free slot
  // from 1 to 2 and lists the atlas under key 1000. OssixResetData is the next list key, so it
  // becomes 1001. The parsed data itself sits in mydata at the slot number.
  EXPECT_TRUE(s.getBool("OssixDataFlag_Boy_02.atlas"));
  EXPECT_EQ(s.getInt("OssixDataIndexNumber_Boy_02.atlas"), 1);
  EXPECT_EQ(s.getInt("OssixIndex"), 2);
  EXPECT_EQ(s.getString("1000"), "Boy_02.atlas");
  EXPECT_EQ(s.getInt("OssixResetData"), 1001);
  EXPECT_EQ(mydata[1], first->getSkeletonData());

  AnimatedSkeleton* second = boy();
  scene->addChild(second);
  EXPECT_EQ(logCount(*d, kCacheLine), 1u);
  EXPECT_EQ(second->getSkeletonData(), first->getSkeletonData());
  EXPECT_EQ(s.getInt("OssixIndex"), 2);  // nothing stored again
  EXPECT_EQ(s.getInt("OssixResetData"), 1001);

  // A skeleton file naming a registered atlas gets the registered data, scale ignored.
  AnimatedSkeleton* other = AnimatedSkeleton::createWithFile("Girl_01.json", "Boy_02.atlas", 2);
  EXPECT_EQ(other->getSkeletonData(), first->getSkeletonData());

  AnimatedSkeleton* sun = AnimatedSkeleton::createWithFile("Sun.json", "Sun.atlas", 1);
  EXPECT_EQ(s.getInt("OssixDataIndexNumber_Sun.atlas"), 2);
  EXPECT_EQ(s.getString("1001"), "Sun.atlas");
  EXPECT_EQ(s.getInt("OssixResetData"), 1002);
  EXPECT_EQ(mydata[2], sun->getSkeletonData());

  // Each node keeps its own pose and tracks over the shared data.
  ASSERT_TRUE(first->setAnimation(1, "Ideal_Happy_p1", true));
  // Only the first node was given an animation, so its hand moves while the second node's stays in
  // place. If the pose were kept in the shared data, the two rotations would match.
  d->advance(0.4);
  EXPECT_NE(first->findBone("R_Hand1")->getRotation(), second->findBone("R_Hand1")->getRotation());

  // The data outlives the scene that held the first nodes.
  tide::SkeletonData* data = first->getSkeletonData();
  // The earlier nodes go with their scene, so the data must be kept alive apart from them, or
  // mydata would point at freed memory.
  scene->removeAllChildren();
  d->step(2);
  AnimatedSkeleton* later = boy();
  EXPECT_EQ(later->getSkeletonData(), data);
  ASSERT_NE(later->findBone("Head"), nullptr);
  EXPECT_EQ(logCount(*d, kCacheLine), 3u);  // second, other, later
}

TEST(SkeletonCache, EachRunParsesAgain) {
  auto d = makeDriver();
  ASSERT_TRUE(d->launch());
  runningScene(*d)->addChild(boy());
  runningScene(*d)->addChild(AnimatedSkeleton::createWithFile("Sun.json", "Sun.atlas", 1));
  tide::SkeletonData* firstRun = mydata[1];
  KeyValueStore& s = KeyValueStore::get();
  EXPECT_EQ(s.getInt("OssixResetData"), 1002);

  // The kept store still says that both atlases are registered, though the new run has parsed
  // neither. Launch therefore clears the flag of each listed atlas, then sets the next slot back
  // to 1 and the next list key back to 1000.
  ASSERT_TRUE(d->relaunch());  // the store file of the first run is kept
  EXPECT_FALSE(s.getBool("OssixDataFlag_Boy_02.atlas"));
  EXPECT_FALSE(s.getBool("OssixDataFlag_Sun.atlas"));
  EXPECT_EQ(s.getInt("OssixIndex"), 1);
  EXPECT_EQ(s.getInt("OssixResetData"), 1000);

  d->trace().clear();
  AnimatedSkeleton* again = boy();
  EXPECT_EQ(logCount(*d, kCacheLine), 0u);
  EXPECT_FALSE(again->isEmpty());
  EXPECT_EQ(s.getInt("OssixDataIndexNumber_Boy_02.atlas"), 1);
  EXPECT_EQ(s.getInt("OssixIndex"), 2);
  EXPECT_EQ(mydata[1], again->getSkeletonData());
  (void)firstRun;
  boy();
  EXPECT_EQ(logCount(*d, kCacheLine), 1u);
}

// The store contents go into the configuration before launch, to imitate what an interrupted run
// leaves behind.
struct StaleCase {
  const char* what;
  std::vector<std::pair<std::string, tide::StoreValue>> store;
};

// A run killed half-way through registering leaves a flag the launch does not
// clear. The node parses again and registers in a fresh slot.
TEST(SkeletonCache, FlagWithoutDataRegistersAgain) {
  // Each entry has the flag set without a usable slot: 7 is a valid number but holds nothing, 0,
  // 200 and -3 are not usable slots, and the last entry has no slot key at all. None has a list
  // entry, which launch would need in order to clear the flag.
  const StaleCase cases[] = {
      {"slot empty in this process",
       {{"OssixDataFlag_Boy_02.atlas", true}, {"OssixDataIndexNumber_Boy_02.atlas", 7}}},
      {"slot 0", {{"OssixDataFlag_Boy_02.atlas", true}, {"OssixDataIndexNumber_Boy_02.atlas", 0}}},
      {"slot too high",
       {{"OssixDataFlag_Boy_02.atlas", true}, {"OssixDataIndexNumber_Boy_02.atlas", 200}}},
      {"negative slot",
       {{"OssixDataFlag_Boy_02.atlas", true}, {"OssixDataIndexNumber_Boy_02.atlas", -3}}},
      {"no slot key", {{"OssixDataFlag_Boy_02.atlas", true}}},
  };
  for (const StaleCase& c : cases) {
    SCOPED_TRACE(c.what);
    tide::HeadlessConfig cfg = bvtest::gameConfig();
    cfg.store = c.store;
    auto d = makeDriver(cfg);
    ASSERT_TRUE(d->launch());
    KeyValueStore& s = KeyValueStore::get();
    EXPECT_TRUE(s.getBool("OssixDataFlag_Boy_02.atlas"));  // not listed, so not cleared
    AnimatedSkeleton* n = boy();
    EXPECT_FALSE(n->isEmpty());
    EXPECT_NE(n->findBone("Head"), nullptr);
    EXPECT_EQ(logCount(*d, kCacheLine), 0u);
    // The fresh slot overwrites the stale number, so the next node finds good data and shares it.
    EXPECT_EQ(s.getInt("OssixDataIndexNumber_Boy_02.atlas"), 1);
    EXPECT_EQ(mydata[1], n->getSkeletonData());
    EXPECT_EQ(boy()->getSkeletonData(), n->getSkeletonData());
  }
}

// None of these numbers can serve as a free slot, yet a node must still get working data. Nothing
// is registered, so a and b parse separately, and the slot number and list key stay as they were.
TEST(SkeletonCache, NoUsableFreeSlotGivesUnregisteredData) {
  for (int index : {0, 200, 5000, -1}) {
    SCOPED_TRACE(index);
    auto d = makeDriver();
    ASSERT_TRUE(d->launch());
    KeyValueStore& s = KeyValueStore::get();
    // Written after launch, because launch sets this key back to 1.
    s.setInt("OssixIndex", index);
    AnimatedSkeleton* a = boy();
    AnimatedSkeleton* b = boy();
    EXPECT_FALSE(a->isEmpty());
    EXPECT_NE(a->getSkeletonData(), b->getSkeletonData());  // each parses on its own
    EXPECT_FALSE(s.has("OssixDataFlag_Boy_02.atlas"));
    EXPECT_EQ(s.getInt("OssixIndex"), index);
    EXPECT_EQ(s.getInt("OssixResetData"), 1000);
    EXPECT_EQ(logCount(*d, kCacheLine), 0u);
  }
}

TEST(SkeletonCache, FilesThatDoNotReadRegisterNothing) {
  auto d = makeDriver();
  ASSERT_TRUE(d->launch());
  tide::Scene* scene = runningScene(*d);
  KeyValueStore& s = KeyValueStore::get();
  AnimatedSkeleton* missingAtlas = AnimatedSkeleton::createWithFile("Boy_02.json", "Nope.atlas", 1);
  // This call names a good atlas with a missing skeleton file. Registering on the atlas alone
  // would make later Boy_02 nodes share data that was never read.
  AnimatedSkeleton* missingJson = AnimatedSkeleton::createWithFile("Nope.json", "Boy_02.atlas", 1);
  EXPECT_TRUE(missingAtlas->isEmpty());
  EXPECT_TRUE(missingJson->isEmpty());
  EXPECT_EQ(logCount(*d, "Error reading atlas file."), 1u);
  EXPECT_EQ(logCount(*d, "Error reading skeleton data file."), 1u);
  EXPECT_FALSE(s.has("OssixDataFlag_Nope.atlas"));
  EXPECT_FALSE(s.getBool("OssixDataFlag_Boy_02.atlas"));
  EXPECT_EQ(s.getInt("OssixIndex"), 1);
  // A later good build parses and registers in slot 1.
  EXPECT_FALSE(boy()->isEmpty());
  EXPECT_EQ(s.getInt("OssixDataIndexNumber_Boy_02.atlas"), 1);
  // An empty node takes the game's calls without effect.
  EXPECT_FALSE(missingJson->setTexture("Arrow.png", "Dress", 1, 1, 90));
  scene->addChild(missingJson);
  d->step(3);
}

// ---- texture swap -----------------------------------------------------------------------

AnimatedSkeleton* cleaner() {
  return AnimatedSkeleton::createWithFile("cleaner.json", "cleaner.atlas", 1);
}

TEST(SkeletonTexture, SwapShowsThePictureWhereTheSlotsPictureWas) {
  auto d = makeDriver();
  ASSERT_TRUE(d->launch());
  AnimatedSkeleton* a = cleaner();
  AnimatedSkeleton* b = cleaner();
  // Both nodes stand on one skeleton data object, so a swap that edited it would show on b too.
  // The checks on b further down depend on this.
  ASSERT_EQ(a->getSkeletonData(), b->getSkeletonData());
  const tide::RegionAttachment* original = a->findSlot("Legs")->getAttachment();
  ASSERT_NE(original, nullptr);
  // With a y of zero, the position checks below could pass even if the swap never copied the
  // position.
  ASSERT_NE(original->getY(), 0.0f);

  ASSERT_TRUE(a->setTexture("Indication_Hand.png", "Legs", 1, 1, 90));
  const tide::RegionAttachment* first = a->findSlot("Legs")->getAttachment();
  // The slot gets a new attachment object and the original stays untouched. The new one keeps the
  // old name and position, but takes its size from the picture and its scale and rotation from the
  // arguments.
  ASSERT_NE(first, original);
  EXPECT_EQ(first->getName(), "Legs");
  EXPECT_EQ(first->getX(), original->getX());
  EXPECT_EQ(first->getY(), original->getY());
  EXPECT_EQ(first->getWidth(), 100);  // the picture's own pixel size
  EXPECT_EQ(first->getHeight(), 100);
  EXPECT_EQ(first->getRotation(), 90);
  // A u range from 0 to 1 shows the full width of the picture, not a part of an atlas page.
  EXPECT_EQ(first->getRegion().u, 0);
  EXPECT_EQ(first->getRegion().u2, 1);
  EXPECT_EQ(first->getRegion().width, 100);
  EXPECT_NE(first->texture(), nullptr);

  // A second swap sits exactly where the first did, with its own size and values.
  ASSERT_TRUE(a->setTexture("Arrow.png", "Legs", 0.5f, 2, -90));
  const tide::RegionAttachment* second = a->findSlot("Legs")->getAttachment();
  EXPECT_EQ(second->getX(), original->getX());
  EXPECT_EQ(second->getY(), original->getY());
  EXPECT_EQ(second->getWidth(), 40);
  EXPECT_EQ(second->getHeight(), 60);
  EXPECT_EQ(second->getScaleX(), 0.5f);
  EXPECT_EQ(second->getScaleY(), 2.0f);
  EXPECT_EQ(second->getRotation(), -90);

  // The other node over the same data keeps its picture; so do nodes built later.
  EXPECT_EQ(b->findSlot("Legs")->getAttachment(), original);
  EXPECT_EQ(cleaner()->findSlot("Legs")->getAttachment(), original);

  // The setup pose brings back the data's picture.
  a->setToSetupPose();
  EXPECT_EQ(a->findSlot("Legs")->getAttachment(), original);
}

TEST(SkeletonTexture, FailuresChangeNothing) {
  auto d = makeDriver();
  ASSERT_TRUE(d->launch());
  AnimatedSkeleton* a = cleaner();
  const tide::RegionAttachment* dress = a->findSlot("Dress")->getAttachment();
  EXPECT_FALSE(a->setTexture("Arrow.png", "NoSuchSlot", 1, 1, 90));
  EXPECT_FALSE(a->setTexture("no such picture.png", "Dress", 1, 1, 90));
  EXPECT_EQ(a->findSlot("Dress")->getAttachment(), dress);
  // The cast selects the sprite overload, since a bare nullptr could also stand for a file name.
  EXPECT_FALSE(a->setTexture(static_cast<tide::Sprite*>(nullptr), "Dress", 1, 1, 0));
  EXPECT_FALSE(a->EyeRotation_setTexture("Arrow.png", "NoSuchSlot", 0, 0));
  // A slot that shows nothing takes no swap.
  ASSERT_TRUE(a->setAttachment("Dress", nullptr));
  EXPECT_FALSE(a->setTexture("Arrow.png", "Dress", 1, 1, 90));
  EXPECT_EQ(a->findSlot("Dress")->getAttachment(), nullptr);
}

TEST(SkeletonTexture, SpriteFormMirrorsEyeFormKeepsRotation) {
  auto d = makeDriver();
  ASSERT_TRUE(d->launch());
  AnimatedSkeleton* a = cleaner();
  tide::Sprite* sprite = tide::Sprite::create("Arrow.png");
  // The sprite form negates the x scale it is given, so 1 is stored as -1, while the y scale and
  // the rotation go in unchanged. The attachment uses the sprite's own texture.
  ASSERT_TRUE(a->setTexture(sprite, "Dress", 1, 1, 80));
  const tide::RegionAttachment* mirrored = a->findSlot("Dress")->getAttachment();
  EXPECT_EQ(mirrored->getScaleX(), -1.0f);
  EXPECT_EQ(mirrored->getScaleY(), 1.0f);
  EXPECT_EQ(mirrored->getRotation(), 80);
  EXPECT_EQ(mirrored->texture(), sprite->getTexture());

  float shoeRotation = a->findSlot("L_shoes")->getAttachment()->getRotation();
  // The two numbers become region offsets cut toward zero: 3.9 gives 3 and -2.7 gives -2, where
  // rounding down would give -3.
  ASSERT_TRUE(a->EyeRotation_setTexture("Indication_Hand.png", "L_shoes", 3.9f, -2.7f));
  const tide::RegionAttachment* eye = a->findSlot("L_shoes")->getAttachment();
  EXPECT_EQ(eye->getRotation(), shoeRotation);
  EXPECT_EQ(eye->getScaleX(), 1.0f);
  EXPECT_EQ(eye->getRegion().offsetX, 3);
  EXPECT_EQ(eye->getRegion().offsetY, -2);
}

TEST(SkeletonTexture, SwappedAttachmentsGoWithTheirNode) {
  auto d = makeDriver();
  ASSERT_TRUE(d->launch());
  tide::Scene* scene = runningScene(*d);
  AnimatedSkeleton* a = cleaner();
  scene->addChild(a);
  ASSERT_TRUE(a->setTexture("Arrow.png", "Dress", 1, 1, 90));
  tide::RegionAttachment* swapped = a->findSlot("Dress")->getAttachment();
  // This reference keeps the attachment readable after its node is gone. A count of 1 then shows
  // that the node gave back every reference it held.
  swapped->retain();
  scene->removeChild(a);
  d->step(1);
  EXPECT_EQ(swapped->referenceCount(), 1u);  // only this test holds it now
  swapped->release();
}

// ---- bone-glued sprites ------------------------------------------------------------------

TEST(SkeletonSpriteTest, FollowsItsBoneEveryFrame) {
  auto d = makeDriver();
  ASSERT_TRUE(d->launch());
  tide::Scene* scene = runningScene(*d);
  AnimatedSkeleton* child = boy();
  // The node sits away from the origin, but the towel is its child, so the positions expected
  // below are the bone's own with no 400 or 100 added.
  child->setPosition(400, 100);
  scene->addChild(child);
  SkeletonSprite* towel = SkeletonSprite::create("Phase1_use_towel01.png", child);
  ASSERT_NE(towel, nullptr);
  EXPECT_EQ(towel->getParent(), child);
  towel->setPosition(7, 8);
  d->step(2);
  EXPECT_EQ(towel->getPosition(), tide::Vec2(7, 8));  // not attached: stays put

  towel->AttachBone("R_Hand1", 10, -5);
  EXPECT_EQ(towel->GetBoneName(), "R_Hand1");
  ASSERT_TRUE(child->setAnimation(1, "Ideal_Happy_p1", true));
  tide::Bone* bone = child->findBone("R_Hand1");
  ASSERT_EQ(towel->GetBone(), bone);
  // If the bone hardly turned, comparing rotations would prove little, so the loop must see a
  // rotation beyond 5 at least once.
  bool rotated = false;
  for (int i = 0; i < 60; ++i) {
    d->step(1);
    SCOPED_TRACE(i);
    EXPECT_FLOAT_EQ(towel->getPositionX(), bone->getWorldX() + 10);
    EXPECT_FLOAT_EQ(towel->getPositionY(), bone->getWorldY() - 5);
    // The sprite takes the bone's rotation with the sign flipped: 20 on the bone gives -20 on the
    // sprite.
    EXPECT_FLOAT_EQ(towel->getRotation(), -bone->getRotation());
    EXPECT_FLOAT_EQ(towel->getScaleX(), bone->getWorldScaleX());
    EXPECT_FLOAT_EQ(towel->getScaleY(), bone->getWorldScaleY());
    rotated = rotated || std::fabs(bone->getRotation()) > 5;
  }
  EXPECT_TRUE(rotated);

  // Scaling follows the bone's world scale: the blink squeezes the head to (1.03, 0.9).
  SkeletonSprite* cap = SkeletonSprite::create("Arrow.png", child);
  cap->AttachBone("Head");
  child->setAnimation(1, "Ideal_EB_p1", false);
  d->advance(0.55);
  EXPECT_NEAR(cap->getScaleX(), 1.03f, 1e-4);
  EXPECT_NEAR(cap->getScaleY(), 0.9f, 1e-4);

  // Switched off: scale and rotation stay as the level set them, position freezes.
  towel->CanUpdateScaling(false);
  towel->CanUpdateRotation(false);
  towel->setScale(0.5f);
  towel->setRotation(33);
  // The last argument is a rotation offset of 12. It is stored but has no effect while rotation
  // updates are off, so the sprite stays at 33 for now. The zeros replace the earlier position
  // offsets of 10 and -5.
  towel->AttachBone("Head", 0, 0, 0, 0, 12);
  d->step(10);
  EXPECT_EQ(towel->getScaleX(), 0.5f);
  EXPECT_EQ(towel->getRotation(), 33);
  EXPECT_FLOAT_EQ(towel->getPositionX(), child->findBone("Head")->getWorldX());
  towel->CanUpdatePosition(false);
  tide::Vec2 frozen = towel->getPosition();
  child->setAnimation(1, "Lookaround_Up_p1", true);
  d->step(20);
  EXPECT_EQ(towel->getPosition(), frozen);

  // Offsets of scale and rotation add to the bone's.
  towel->CanUpdateScaling(true);
  towel->CanUpdateRotation(true);
  towel->SetOffsetScaleX(0.25f);
  d->step(1);
  tide::Bone* head = child->findBone("Head");
  // The offset is added, not multiplied: a world scale of 1 gives 1.25.
  EXPECT_FLOAT_EQ(towel->getScaleX(), head->getWorldScaleX() + 0.25f);
  EXPECT_FLOAT_EQ(towel->getRotation(), 12 - head->getRotation());
}

TEST(SkeletonSpriteTest, MissingBoneOrPicture) {
  auto d = makeDriver();
  ASSERT_TRUE(d->launch());
  tide::Scene* scene = runningScene(*d);
  AnimatedSkeleton* child = boy();
  scene->addChild(child);
  child->setAnimation(1, "Ideal_p1", true);

  EXPECT_EQ(SkeletonSprite::create("no such towel.png", child), nullptr);
  EXPECT_EQ(SkeletonSprite::create("", child), nullptr);
  EXPECT_EQ(logCount(*d, "Assert failed: Invalid filename for sprite"), 1u);
  EXPECT_EQ(child->getChildrenCount(), 0u);

  SkeletonSprite* towel = SkeletonSprite::create("Phase1_use_towel01.png", child);
  towel->setPosition(30, 40);
  // The name is built in a local string so that its buffer can change after the call; a sprite
  // that kept only the pointer would then report the wrong name.
  std::string name = "No";
  name += "Bone";
  towel->AttachBone(name.c_str(), 5, 5);
  name = "changed";  // the sprite keeps its own copy
  EXPECT_EQ(towel->GetBoneName(), "NoBone");
  EXPECT_EQ(towel->GetBone(), nullptr);
  EXPECT_EQ(logCount(*d, "Assert failed: Argument must be non-NULL, Can not find Bone"), 1u);
  d->step(20);
  // Without a bone the offset of (5, 5) is not applied either.
  EXPECT_EQ(towel->getPosition(), tide::Vec2(30, 40));

  // Attaching again to a real bone makes it follow, keeping the offset.
  towel->AttachBone("Body");
  d->step(1);
  // Attaching by name alone leaves the offset from the failed attach in force, hence the 5;
  // passing explicit zeros would clear it.
  EXPECT_FLOAT_EQ(towel->getPositionX(), child->findBone("Body")->getWorldX() + 5);

  towel->ExcludedAnimationInList("Ideal_p1");
  towel->ExcludedAnimationInList("No such animation");
  EXPECT_EQ(logCount(*d, "Assert failed: Invalid Animation Name"), 1u);
  // The unknown name is reported but still stored, so the list holds both.
  EXPECT_EQ(towel->excludedAnimations().size(), 2u);

  // The plain form belongs to no skeleton and stays put when attached.
  SkeletonSprite* plain = SkeletonSprite::create();
  ASSERT_NE(plain, nullptr);
  EXPECT_EQ(plain->getSkeletonNode(), nullptr);
  plain->AttachBone("Head");
  // With no skeleton there is nothing to search, so the bone stays null even for a name that
  // Boy_02 has.
  EXPECT_EQ(plain->GetBone(), nullptr);
}

}  // namespace
