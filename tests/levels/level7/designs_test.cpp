// Level 7's design picks and changes: the previews' flights, the change 0.5 s
// later, the lamp and table pairs, quick double picks and the praise count.
#include "level7_fixture.h"
#include "skeleton/skeleton_node.h"

using namespace l7test;
using leveltest::currentAnimation;
using tide::Vec2;

namespace {

// Drives the level through the fixture's taps and a simulated clock, then compares sprites, bursts
// and sounds with expected values. Each test first waits until 1.1 s, when the category list has
// slid in, and opens a category before picking, since a pick acts on the open one. Most checks
// straddle the half-second change: a look just before it is due, or a 0.55 s wait that just passes
// it. Clearing the trace restarts the sound record but leaves the level's counters and finished
// bursts in place.
const char* const kPraise[] = {"BEAUTIFUL.mp3",  "GOOD 1 .mp3",      "FANTASTIC .mp3",
                               "NICE CHOICE .mp3", "TERRIFIC .mp3",  "THAT'S NICE .mp3",
                               "VERY GOOD .mp3", "WONDERFUL.mp3"};
// The match is exact, so the spaces before ".mp3" matter. The table's names are distinct, so a
// clip adds at most one.
int praises(const std::vector<std::string>& clips) {
  int n = 0;
  for (const std::string& c : clips)
    for (const char* p : kPraise) n += c == p;
  return n;
}

}  // namespace

TEST_F(Level7, APickFliesItsPreviewsAndTheChangeSwapsTheRoom) {
  // A member pointer rather than a sprite keeps the table free of any level instance; it is
  // resolved through `level` at each check.
  struct Flight {
    tide::Sprite* Phase7::*preview;
    Vec2 to;
  };
  struct Room {
    tide::Sprite* Phase7::*sprite;
    const char* picture;
  };
  // Flights and bursts are listed separately because their points can differ: the floor preview
  // lands at y 300 but its burst is at y 177. A window pick also moves the door, hence two entries
  // in each list.
  struct Case {
    int category, design;
    std::vector<Flight> flights;
    std::vector<Vec2> bursts;
    std::vector<Room> room;
  };
  const Case cases[] = {
      {kBed, 2, {{&Phase7::bedPreview, {485, 333}}}, {{485, 333}}, {{&Phase7::bedSprite, "Phase7_bed02.png"}}},
      {kFloor, 3, {{&Phase7::floorPreview, {479, 300}}}, {{479, 177}},
       {{&Phase7::floorSprite, "Phase7_floor03.png"}}},
      {kWindow, 4,
       {{&Phase7::windowPreview, {519, 689}}, {&Phase7::doorPreview, {60, 476}}},
       {{519, 688}, {62, 463}},
       {{&Phase7::windowSprite, "Phase7_window04.png"}, {&Phase7::doorSprite, "Phase7_door04.png"}}},
      {kWall, 1, {{&Phase7::wallPreview, {513, 387}}}, {{513, 587}},
       {{&Phase7::wallSprite, "Phase7_wall01.png"}}},
  };
  waitUntil(1.1);
  for (const Case& k : cases) {
    SCOPED_TRACE(k.category);
    openCategory(k.category);
    const Vec2 finger = designAt(k.design);
    // Opening the category played its own tap sound; without this the exact one-clip check below
    // would fail.
    d->trace().clear();
    down(finger);
    EXPECT_EQ(level->touchPoint, finger);  // recorded before the item acts
    up(finger);
    EXPECT_EQ(played(), std::vector<std::string>{"tap button.mp3"});
    EXPECT_EQ(currentAnimation(level->cleaner), "Lookaround_Left_EB");
    EXPECT_TRUE(level->categoryChanged[k.category]);
    EXPECT_EQ(level->designOf(k.category), k.design);
    EXPECT_EQ(level->designList.items[k.design]->getNumberOfRunningActions(), 1u);
    for (const Flight& f : k.flights) EXPECT_EQ((level->*f.preview)->getPosition(), finger);
    // Checked 0.35 s after the tap, the preview has landed but the room still has its old picture;
    // 0.2 s more makes 0.55 s, past the change.
    d->advance(0.35);
    for (const Flight& f : k.flights) EXPECT_EQ((level->*f.preview)->getPosition(), f.to);
    // Holds because every case picks a design other than the opening one, such as bed 2 over bed 1
    // or wall 1 over wall 9.
    for (const Room& r : k.room) EXPECT_NE(pictureOf(level->*r.sprite), r.picture);
    d->advance(0.2);
    EXPECT_EQ(playedCount("sparkle for objects.mp3"), 1);
    for (const Flight& f : k.flights) EXPECT_FLOAT_EQ((level->*f.preview)->getScaleX(), 0);
    for (Vec2 b : k.bursts) EXPECT_EQ(particlesAt("ToolCompleteParticle.plist", b), 1);
    for (const Room& r : k.room) EXPECT_EQ(pictureOf(level->*r.sprite), r.picture);
    // Each category appears once in the table, so its counter must stand at exactly one.
    EXPECT_EQ(level->changesOf(k.category), 1);
  }
  // Each change's burst stays in the layer once it has finished.
  d->advance(3);
  EXPECT_EQ(particlesAt("ToolCompleteParticle.plist", Vec2(485, 333)), 1);
  EXPECT_EQ(particlesAt("ToolCompleteParticle.plist", Vec2(62, 463)), 1);
}

TEST_F(Level7, LampsAndTablesSwitchPairAtDesignFive) {
  struct Step {
    int category, design;
    bool lowerShown;
  };
  // Designs 4 and 5 sit on either side of the switch, and each category crosses it in both
  // directions.
  const Step steps[] = {{kLamp, 4, true},         {kLamp, 5, false},        {kLamp, 1, true},
                        {kBedBackPart, 5, false}, {kBedBackPart, 4, true},  {kBedBackPart, 8, false}};
  waitUntil(1.1);
  // No category is numbered 0, so the first step always opens its list; later steps reopen only
  // when the category differs.
  int open = 0;
  for (const Step& s : steps) {
    SCOPED_TRACE(std::to_string(s.category) + "/" + std::to_string(s.design));
    if (s.category != open) openCategory(open = s.category);
    d->trace().clear();
    pickDesign(s.design);
    const std::string picture = (s.category == kLamp ? "Phase7_lamp0" : "Phase7_table0") +
                                std::to_string(s.design) + ".png";
    if (s.category == kLamp) {
      tide::Sprite* shown[2] = {s.lowerShown ? level->lowerLampLeft : level->upperLampLeft,
                                s.lowerShown ? level->lowerLampRight : level->upperLampRight};
      tide::Sprite* other[2] = {s.lowerShown ? level->upperLampLeft : level->lowerLampLeft,
                                s.lowerShown ? level->upperLampRight : level->lowerLampRight};
      for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(pictureOf(shown[i]), picture);
        EXPECT_FLOAT_EQ(shown[i]->getScaleX(), 1);
        EXPECT_FLOAT_EQ(other[i]->getScaleX(), 0);
      }
      const Vec2 burst = s.lowerShown ? Vec2(675, 455) : Vec2(643, 522);
      // Not an exact count, because finished bursts stay in the layer: lamp 4 and later lamp 1
      // both burst at (675, 455).
      EXPECT_GE(particlesAt("ToolCompleteParticle.plist", burst), 1);
    } else {
      tide::Sprite* shown = s.lowerShown ? level->tableSprite : level->sideTableSprite;
      tide::Sprite* other = s.lowerShown ? level->sideTableSprite : level->tableSprite;
      EXPECT_EQ(pictureOf(shown), picture);
      EXPECT_FLOAT_EQ(shown->getScaleX(), 1);
      EXPECT_FLOAT_EQ(other->getScaleX(), 0);
      // One pick in this category changes two things, the table and the part behind the bed, both
      // with the same design number.
      EXPECT_EQ(pictureOf(level->bedBackPartSprite),
                "Phase7_bed_back_part0" + std::to_string(s.design) + ".png");
    }
    EXPECT_EQ(playedCount("sparkle for objects.mp3"), 1);  // once, whatever it bursts
  }
}

TEST_F(Level7, TwoPicksOfOneCategoryWithinHalfASecondChangeItOnce) {
  waitUntil(1.1);
  openCategory(kBed);
  tap(designAt(1));
  // The picks fall at 0 and 0.2 s; 0.3 s more reaches the first one's due time, where the bed
  // takes design 3, the latest pick, not design 1.
  d->advance(0.2);
  const Vec2 second = designAt(3);
  tap(second);
  EXPECT_EQ(level->bedPreview->getPosition(), second);  // the flight starts again
  EXPECT_EQ(pictureOf(level->bedPreview), "Phase7_bed03.png");
  d->advance(0.3);  // the first pick's due time
  EXPECT_EQ(pictureOf(level->bedSprite), "Phase7_bed03.png");
  EXPECT_EQ(level->bedChanges, 1);
  // The preview stays hidden: the second flight was stopped with the change.
  d->advance(0.6);
  // By now 1.1 s have passed since the first tap, well beyond 0.7 s, when the second pick would
  // have made a change of its own.
  EXPECT_FLOAT_EQ(level->bedPreview->getScaleX(), 0);
  EXPECT_EQ(level->bedPreview->getNumberOfRunningActions(), 0u);
  EXPECT_EQ(playedCount("sparkle for objects.mp3"), 1);
  EXPECT_EQ(level->bedChanges, 1);
}

TEST_F(Level7, EveryThirdChangeOfOneCategoryIsPraised) {
  waitUntil(1.1);
  // Three changes over three categories: none.
  for (int t : {kBed, kFloor, kWindow}) {
    openCategory(t);
    pickDesign(1);
  }
  EXPECT_EQ(praises(played()), 0);
  // The shown design again counts: the third bed change is praised, with the
  // clip of the draw's low three bits.
  openCategory(kBed);
  // This is the second bed change, still without praise; the tap below makes the third.
  pickDesign(1);
  d->trace().clear();
  // Queued before the tap so that the praise draw finds it. The 8 is masked off, leaving index 4,
  // the fourth name in the table.
  d->queueRandom({8 + 3});  // (11 & 7) + 1 = 4
  tap(designAt(1));
  d->advance(0.55);
  EXPECT_EQ(level->bedChanges, 3);
  EXPECT_EQ(praises(played()), 1);
  EXPECT_EQ(playedCount("NICE CHOICE .mp3"), 1);
  // Changes four and five add nothing; the trace is not cleared, so the count stays at the one
  // praise already heard.
  for (int k = 0; k < 2; ++k) pickDesign(2);
  EXPECT_EQ(praises(played()), 1);
  pickDesign(2);  // the sixth
  EXPECT_EQ(praises(played()), 2);
}

TEST_F(Level7, TheHintComesBack35sAfterThePickThatArmedIt) {
  waitUntil(1.1);
  openCategory(kBed);  // at about 1.1 s: the hint is due at 36.1 s
  const double armed = 1.12;
  // Picks come at 5, 11, 17, 23 and 29 s. Had the last one restarted the wait, the hint would not
  // be due until about 64 s.
  for (double t = 5; t < 30; t += 6) {  // later picks and changes keep the first due time
    waitUntil(t);
    pickDesign(2);
  }
  HintAnimation* hint = level->hintAnimation;
  // The hand shows about 1.5 s after the hint is due, so the checks at 1.4 and 1.6 s bracket its
  // appearance.
  waitUntil(armed + 35 + 1.4);
  EXPECT_EQ(hint->hand->getOpacity(), 0);
  waitUntil(armed + 35 + 1.6);
  EXPECT_EQ(hint->hand->getOpacity(), 255);
  EXPECT_FLOAT_EQ(hint->hand->getRotation(), 250);
  pickDesign(3);
  EXPECT_EQ(hint->hand->getOpacity(), 0);
}
