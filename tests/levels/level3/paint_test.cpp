// Level 3's paint popup: the chooser, opening a picture, fill taps, the
// palettes, stickers with one and two fingers, the camera, the eraser, Done and
// the photo frame, closing, opening again, and the back key.
#include <sys/stat.h>

#include <cmath>
#include <filesystem>

#include "gfx/particles.h"
#include "gfx/texture.h"
#include "level3_fixture.h"
#include "toolkit/flood_fill.h"
#include "toolkit/menu_touch_down.h"
#include "toolkit/particle_setup.h"

using namespace l3test;
using tide::Vec2;

namespace {

const Vec2 kSlot[5] = {{}, {344, 528}, {671, 529}, {348, 266}, {673, 271}};
const Vec2 kBrush{290, 95}, kFill{390, 95}, kStickers{490, 95}, kCamera{590, 95}, kErase{690, 95},
    kDone{811, 149};
const Vec2 kPrevPage{165, 398}, kNextPage{859, 396};
// Inside the picture, in the white margin that reaches its top-left corner.
const Vec2 kMargin{205, 670};

tide::Color4B pixel(const tide::Texture2D* t, int x, int y) {
  const uint8_t* p = t->pixels().data() + (std::size_t(y) * t->getPixelsWide() + x) * 4;
  return tide::Color4B{p[0], p[1], p[2], p[3]};
}

}  // namespace

class Level3Paint : public Level3 {
 protected:
  phase3_paint_view* openPopup() {
    waitUntil(1.1);
    carry(6, kPhotoToFrame);
    d->advance(1.6);
    return paint;
  }
  // The popup opened and picture n on the colouring surface, its palette in.
  phase3_paint_view* openPicture(int n = 1) {
    paintPhoto(n);
    d->advance(1.1);
    return paint;
  }
  bool roomMenusOn() const {
    return room->toolMenu->isEnabled() && room->toolNextMenu->isEnabled() &&
           room->toolBackMenu->isEnabled();
  }
  void pickFill(int k) {
    tap(centre(paint->color_stick[k]));
    d->advance(0.1);
  }
};

TEST_F(Level3Paint, ChooserPagesWithItsArrows) {
  phase3_paint_view* p = openPopup();
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->getPosition(), Vec2(0, 0));
  EXPECT_TRUE(isPopupopen);
  EXPECT_EQ(close_work1_done, 1);
  tap(kPrevPage);                               // page 1: only the next arrow is bright
  EXPECT_EQ(playedCount("tap button.mp3"), 2);  // the photo's pick, then one click
  EXPECT_EQ(p->photo_page, 1);
  d->trace().clear();
  tap(kNextPage);
  EXPECT_EQ(playedCount("tap button.mp3"), 1);
  EXPECT_EQ(p->photo_page, 2);
  EXPECT_EQ(p->pic_thumb[5]->getPosition(), kSlot[1]);
  EXPECT_EQ(p->pic_thumb[1]->getPosition(), Vec2(3440, 528));
  tap(kNextPage);  // page 2: both bright, two clicks
  EXPECT_EQ(playedCount("tap button.mp3"), 3);
  EXPECT_EQ(p->photo_page, 3);
  EXPECT_EQ(p->right_menu->getOpacity(), 100);
  EXPECT_EQ(p->left_menu->getOpacity(), 255);
  tap(kNextPage);
  EXPECT_EQ(p->photo_page, 3);
}

TEST_F(Level3Paint, APickedThumbnailBurstsAndOpensItsPicture) {
  phase3_paint_view* p = openPopup();
  ASSERT_NE(p, nullptr);
  tap(kNextPage);
  tap(kSlot[2]);  // picture 6
  d->advance(0.3);
  tap(kSlot[3]);  // picture 7, within the 0.9 s: it is the one that opens
  d->advance(0.15);
  int atSlot3 = 0;
  for (tide::Node* c : p->particle_setup->getChildren()) atSlot3 += c->getPosition() == kSlot[3];
  EXPECT_EQ(atSlot3, 1);
  d->advance(0.4);  // the first pick's due time
  EXPECT_EQ(p->photo_no, 7);
  EXPECT_TRUE(p->flood_fill->lineArt != nullptr);
  EXPECT_EQ(p->flood_fill->getPosition(), Vec2(170, 251));
  EXPECT_EQ(close_work1_done, 0);
  EXPECT_TRUE(close_work1_done2 && flod_fill_problem && flood_fil);
  EXPECT_FALSE(p->left_menu->isVisible());
  EXPECT_EQ(p->paint_panel->getOpacity(), 255);
  EXPECT_TRUE(all_scoll_mange_work[1]);
  // Taps where the thumbnails were open nothing now.
  const int before = p->photo_no;
  tap(kSlot[1]);
  EXPECT_EQ(p->photo_no, before);
}

TEST_F(Level3Paint, FillTapsOnlyWhenFillIsOnAndAPictureIsOpen) {
  phase3_paint_view* p = openPopup();
  ASSERT_NE(p, nullptr);
  tap(Vec2(500, 420));  // the chooser: between the thumbnails, no fill
  EXPECT_EQ(playedCount("color fill tap.mp3"), 0);
  openPicture(1);
  pickFill(7);
  EXPECT_EQ(flood_fill_color_choise, 7);
  EXPECT_EQ(p->flood_fill->getColor(), (tide::Color4B{51, 51, 255, 255}));
  tap(kMargin);
  EXPECT_EQ(playedCount("color fill tap.mp3"), 1);
  // The brush palette: brush mode, no fill on a tap.
  d->advance(0.7);
  tap(kBrush);
  EXPECT_TRUE(rand_texture_work);
  EXPECT_FALSE(flood_fil);
  tap(Vec2(500, 500));
  EXPECT_EQ(playedCount("color fill tap.mp3"), 1);
  // The eraser: fill stays off until a stick 3..10 is picked; the magic stick
  // does not turn it on.
  tap(kErase);
  d->advance(1.1);
  EXPECT_FALSE(flood_fil);
  pickFill(1);
  EXPECT_TRUE(rand_color);
  tap(kMargin);
  EXPECT_EQ(playedCount("color fill tap.mp3"), 1);
  // The erase left the brush palette the active one: the arrows scroll it.
  tap(Vec2(759, 209));
  d->advance(0.6);
  EXPECT_EQ(p->brush_page, 2);
  EXPECT_EQ(p->color_layer->getPosition(), Vec2(0, 0));
  // Stick 8 lies under the right arrow until the fill palette pages on.
  tap(kFill);
  d->advance(1.1);
  EXPECT_EQ(p->color_stick[8]->getColor(), p->color_stick[7]->getColor());  // both blue
  tap(Vec2(759, 209));
  d->advance(0.6);
  pickFill(8);  // fills violet
  EXPECT_EQ(p->flood_fill->getColor(), (tide::Color4B{153, 51, 255, 255}));
  d->advance(0.7);
  tap(kMargin);
  EXPECT_EQ(playedCount("color fill tap.mp3"), 2);
}

TEST_F(Level3Paint, DoneHangsThePictureAndASecondPaintingReplacesIt) {
  openPicture(1);
  pressDone();
  ASSERT_TRUE(phase3_work_done_pro[6]);
  EXPECT_TRUE(paint->lastSaveOk);
  EXPECT_FALSE(isPopupopen);
  EXPECT_TRUE(roomMenusOn());
  EXPECT_FALSE(room->brokenFrame->isVisible());
  const tide::Texture2D* first = room->photoPicture->getTexture();
  ASSERT_NE(first, nullptr);
  // The snapshot: black, then the picture from x 170 and row 57. The frame
  // shows all of it, scaled into the box the frame covered before.
  EXPECT_EQ(pixel(first, 100, 20), (tide::Color4B{0, 0, 0, 255}));
  EXPECT_EQ(pixel(first, 180, 100), (tide::Color4B{255, 255, 255, 255}));
  EXPECT_EQ(room->photoPicture->getTextureRect(), tide::Rect(0, 0, 1024, 768));
  const tide::Rect box = leveltest::sceneBox(room->photoPicture);
  EXPECT_NEAR(box.size.width, 200 * 1.4f, 0.01f);
  EXPECT_NEAR(box.size.height, 130 * 1.5f, 0.01f);
  EXPECT_NEAR(box.midX(), 300, 0.01f);
  EXPECT_NEAR(box.midY(), 645, 0.01f);
  EXPECT_EQ(room->toolButton[6]->getOpacity(), 255);  // the frame can be painted again

  d->advance(1.2);  // the completion poll has passed
  openPicture(2);
  ASSERT_NE(paint->flood_fill->lineArt, nullptr);
  pickFill(7);
  tap(kMargin);
  pressDone();
  const tide::Texture2D* second = room->photoPicture->getTexture();
  ASSERT_NE(second, nullptr);
  EXPECT_NE(second, first);
  EXPECT_EQ(pixel(second, 180, 100), (tide::Color4B{51, 51, 255, 255}));
  EXPECT_EQ(leveltest::sceneBox(room->photoPicture), box);  // the same box again
}

// After Done nothing of the popup is seen or hit: taps where its tool bar, the
// palette arrows and the fill sticks were, and at the room's lower-left corner,
// neither click nor save again.
TEST_F(Level3Paint, AfterDoneNothingOfThePopupAnswersInTheRoom) {
  phase3_paint_view* p = openPicture(1);
  const Vec2 stick = centre(p->color_stick[3]);
  pressDone();
  d->advance(1.2);
  const tide::Texture2D* hung = room->photoPicture->getTexture();
  d->trace().clear();
  for (Vec2 at : {stick, kDone, kErase, Vec2(759, 209), Vec2(20, 20), Vec2(50, 10)}) {
    tap(at);
    d->step(2);
  }
  EXPECT_EQ(playedCount("tap button.mp3"), 0);
  EXPECT_EQ(playedCount("camera click.mp3"), 0);
  EXPECT_EQ(flood_fill_color_choise, 0);
  EXPECT_EQ(room->photoPicture->getTexture(), hung);  // not hung again
}

// The snapshot's save is checked; a disk error does not keep the child from
// finishing: the frame draws nothing and the task is done.
TEST_F(Level3Paint, ASaveThatFailsIsLoggedAndTheTaskStillEnds) {
  const std::string dir = std::filesystem::temp_directory_path() / "bv-level3-unwritable";
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir + "/Image_Save.png");
  tide::HeadlessConfig c = bvtest::gameConfig();
  c.writableDir = dir;
  start(c);
  openPicture(1);
  pressDone();
  EXPECT_FALSE(paint->lastSaveOk);
  EXPECT_GE(bvtest::logCount(*d, "cannot save the picture to " + dir + "/Image_Save.png"), 1u);
  EXPECT_TRUE(phase3_work_done_pro[6]);
  EXPECT_EQ(room->photoPicture->getTexture(), nullptr);
  EXPECT_TRUE(room->photoPicture->isVisible());
  d->advance(1);
  std::filesystem::remove_all(dir);
}

TEST_F(Level3Paint, ClosingAtOnceGivesTheRoomBackASecondLater) {
  phase3_paint_view* p = openPopup();
  ASSERT_NE(p, nullptr);
  d->advance(0.3);
  d->trace().clear();
  tap(centre(p->close_btn));
  EXPECT_EQ(playedCount("Other button.mp3"), 1);
  EXPECT_EQ(p->getPosition(), Vec2(100000, 100000));
  EXPECT_FALSE(isPopupopen);
  EXPECT_FALSE(p->isTouchEnabled());
  d->advance(0.9);
  EXPECT_FALSE(roomMenusOn());
  d->advance(0.15);
  EXPECT_TRUE(roomMenusOn());
  EXPECT_FALSE(phase3_work_done_pro[6]);
  // A touch in the room now reaches the parked popup and changes nothing.
  tap(Vec2(344, 528));
  EXPECT_EQ(p->photo_no, 0);
}

TEST_F(Level3Paint, OpeningAgainAfterDoneBringsTheChooserBack) {
  openPicture(1);
  tap(kStickers);
  d->advance(1.1);
  tap(centre(paint->clip_art_btn[1]));
  pressDone();
  EXPECT_EQ(paint->getChildByTag(2), nullptr);  // Done removed the sticker
  d->advance(0.5);
  carry(6, kPhotoToFrame);
  d->advance(1.6);
  EXPECT_EQ(paint->view_layer->getPosition(), Vec2(0, 0));
  EXPECT_TRUE(paint->left_menu->isVisible());
  EXPECT_EQ(paint->left_menu->getOpacity(), 150);
  EXPECT_EQ(paint->pic_thumb[1]->getPosition(), kSlot[1]);
  EXPECT_EQ(paint->pic_thumb[5]->getPosition(), Vec2(34400, 528));
  EXPECT_EQ(paint->brush_btn, nullptr);  // the tool bar was taken down
  EXPECT_EQ(paint->paint_panel->getOpacity(), 0);
  EXPECT_EQ(paint->clip_art_tag, 2);
  EXPECT_FALSE(flood_fil);
}

TEST_F(Level3Paint, StickersLeftByACloseGoAtTheNextOpening) {
  openPicture(1);
  tap(kStickers);
  d->advance(1.1);
  tap(centre(paint->clip_art_btn[2]));
  tap(centre(paint->clip_art_btn[3]));
  ASSERT_NE(paint->getChildByTag(3), nullptr);
  d->advance(1.1);
  tap(kFill);  // the fill palette is now the one built
  d->advance(1.1);
  tap(centre(paint->close_btn));
  EXPECT_NE(paint->getChildByTag(2), nullptr);
  d->advance(1.1);
  carry(6, kPhotoToFrame);
  d->advance(1.6);
  EXPECT_EQ(paint->getChildByTag(2), nullptr);
  EXPECT_EQ(paint->getChildByTag(3), nullptr);
}

TEST_F(Level3Paint, StickersAppearWithABurstAndDragWithinTheirLimits) {
  openPicture(1);
  tap(kStickers);
  d->advance(1.1);
  EXPECT_TRUE(paint->clip_art_panel_on);
  tap(centre(paint->clip_art_btn[4]));
  auto* s = dynamic_cast<tide::Sprite*>(paint->getChildByTag(2));
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->getPosition(), Vec2(510, 560));
  EXPECT_EQ(textureOf(s), "pahse_3_clipart04.png");
  EXPECT_EQ(playedCount("PARTICLE.mp3"), 2);  // the thumbnail's burst, then the sticker's
  struct Case {
    Vec2 finger, at;
  };
  const Case cases[] = {
      {{100, 300}, {200, 349}}, {{900, 300}, {800, 348}}, {{100, 700}, {200, 600}},
      {{900, 700}, {800, 600}}, {{500, 700}, {500, 600}}, {{500, 300}, {500, 348}},
      {{150, 450}, {200, 450}}, {{850, 450}, {800, 450}}, {{450, 450}, {450, 450}},
  };
  Vec2 at = s->getPosition();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.finger.x * 1000 + c.finger.y);
    down(at);
    EXPECT_TRUE(d->multiTouch());
    EXPECT_EQ(paint->select_tag, 2);
    move(c.finger);
    EXPECT_EQ(s->getPosition(), c.at);
    up(c.finger);
    EXPECT_FALSE(d->multiTouch());
    EXPECT_EQ(paint->select_tag, 0);
    at = s->getPosition();
  }
  EXPECT_EQ(s->getLocalZOrder(), 35);
  // A finger below y 20 leaves it where it is.
  down(at);
  move(Vec2(450, 10));
  EXPECT_EQ(s->getPosition(), at);
  up(Vec2(450, 10));
}

// After a grab, every touch end turns brush mode on, in fill mode too, and the
// mode left by Done carries into the next visit.
TEST_F(Level3Paint, AfterAStickerGrabEveryTouchEndTurnsTheBrushOn) {
  openPicture(1);
  tap(kStickers);
  d->advance(1.1);
  tap(centre(paint->clip_art_btn[1]));
  tap(Vec2(510, 560));  // grab and let go
  tap(kFill);  // the button's menu swallows its touch
  EXPECT_TRUE(flood_fil);
  EXPECT_FALSE(rand_texture_work);
  d->advance(0.7);
  tap(Vec2(500, 500));  // a fill tap on the picture
  EXPECT_TRUE(flood_fil);
  EXPECT_TRUE(rand_texture_work);
  pressDone();
  d->advance(1.2);
  openPicture(2);
  EXPECT_TRUE(rand_texture_work);
}

TEST_F(Level3Paint, TwoFingersPinchAndTurnAStickerWithinItsScales) {
  openPicture(1);
  tap(kStickers);
  d->advance(1.1);
  tap(centre(paint->clip_art_btn[1]));
  auto* s = dynamic_cast<tide::Sprite*>(paint->getChildByTag(2));
  ASSERT_NE(s, nullptr);
  down(Vec2(510, 560));  // the grab switches multi-touch on
  fingerDown(Vec2(610, 560), 1);
  d->step();
  // Apart along a tilted line: the scale grows to 1.5 at most, the sticker turns
  // and moves to the midpoint.
  fingerMove(Vec2(400, 500), 0);
  fingerMove(Vec2(700, 700), 1);
  d->step();
  EXPECT_FLOAT_EQ(s->getScale(), 1.5f);
  const float turn = -static_cast<float>(std::atan2(200.0, 300.0) * 180 / 3.14);
  EXPECT_NEAR(s->getRotation(), turn, 1e-3);
  EXPECT_EQ(s->getPosition(), Vec2(550, 600));
  // Together, with the first finger below y 230: scaled to 0.6, not moved.
  fingerMove(Vec2(520, 200), 0);
  fingerMove(Vec2(530, 200), 1);
  d->step();
  EXPECT_FLOAT_EQ(s->getScale(), 0.6f);
  EXPECT_EQ(s->getPosition(), Vec2(550, 600));
  fingerUp(Vec2(530, 200), 1);
  d->step();
  EXPECT_EQ(paint->select_tag, 0);  // any ending finger releases the sticker
  up(Vec2(520, 200));
  EXPECT_FALSE(d->multiTouch());
}

// On a phone-class frame the fingers' points lose the 44 of the frame's offset.
TEST_F(Level3Paint, OnAPhoneFrameTwoFingersPlaceTheStickerFortyFourLeft) {
  tide::HeadlessConfig phone = bvtest::gameConfig();
  phone.frame = {1136, 640};
  start(phone);
  openPicture(1);
  tap(kStickers);
  d->advance(1.1);
  tap(centre(paint->clip_art_btn[1]));
  auto* s = dynamic_cast<tide::Sprite*>(paint->getChildByTag(2));
  ASSERT_NE(s, nullptr);
  down(Vec2(510, 560));
  fingerDown(Vec2(610, 560), 1);
  d->step();
  fingerMove(Vec2(500, 500), 0);
  fingerMove(Vec2(600, 500), 1);
  d->step();
  EXPECT_EQ(s->getPosition(), Vec2(550 - 44, 500));
  fingerUp(Vec2(600, 500), 1);
  up(Vec2(500, 500));
}

// A second finger on the eraser while the first holds a sticker: the stickers
// go, and the first finger's next move finds none.
TEST_F(Level3Paint, ASecondFingerErasingWhileAStickerIsHeldLeavesNothingToDrag) {
  openPicture(1);
  tap(kStickers);
  d->advance(1.1);
  tap(centre(paint->clip_art_btn[1]));
  down(Vec2(510, 560));
  ASSERT_EQ(paint->select_tag, 2);
  fingerDown(kErase, 1);
  d->step();
  fingerUp(kErase, 1);
  d->step();
  EXPECT_EQ(paint->getChildByTag(2), nullptr);
  EXPECT_EQ(paint->select_tag, 0);
  move(Vec2(400, 450));
  fingerDown(Vec2(450, 450), 1);
  d->step();
  fingerMove(Vec2(460, 460), 1);
  move(Vec2(390, 440));
  up(Vec2(390, 440));
  EXPECT_EQ(paint->getChildByTag(2), nullptr);
  EXPECT_EQ(paint->erase_btn->getTag(), 200);
}

TEST_F(Level3Paint, MultiTouchGoesOffWhenTheLevelIsLeftWithAStickerHeld) {
  waitUntil(2.1);
  openPicture(1);
  tap(kStickers);
  d->advance(1.1);
  tap(centre(paint->clip_art_btn[1]));
  down(Vec2(510, 560));
  ASSERT_TRUE(d->multiTouch());
  backKey();
  d->advance(1.2);
  EXPECT_EQ(d->runningLayerClass(), "LevelScreen");
  EXPECT_FALSE(d->multiTouch());
  EXPECT_FALSE(isPopupopen);
  EXPECT_EQ(sceneChanges(), 1);
}

// A close within 1 s of an erase cancels the eraser's guard; the next tool bar's
// eraser answers at once.
TEST_F(Level3Paint, CloseRightAfterAnEraseLeavesTheNextEraserWorking) {
  openPicture(1);
  tap(kErase);
  d->advance(0.3);
  tap(centre(paint->close_btn));
  d->advance(1.2);
  openPicture(3);
  EXPECT_EQ(paint->erase_btn->getTag(), 110);
  tap(kErase);
  EXPECT_EQ(paint->erase_btn->getTag(), 200);
  tap(kErase);  // within 1 s: nothing
  EXPECT_EQ(playedCount("tap button.mp3") > 0, true);
}

TEST_F(Level3Paint, TheCameraShowsTheSnapshotUntilItsCloseIsPressed) {
  phase3_paint_view* p = openPicture(1);
  tap(kCamera);
  EXPECT_EQ(playedCount("camera click.mp3"), 1);
  EXPECT_TRUE(p->preview_open);
  EXPECT_TRUE(p->photo_preview->isVisible());
  EXPECT_EQ(p->photo_preview->getPosition(), Vec2(532, 300));
  EXPECT_FLOAT_EQ(p->photo_preview->getRotation(), -10);
  EXPECT_EQ(p->photo_preview->getContentSize(), tide::Size(400, 300));
  ASSERT_NE(p->photo_preview->getTexture(), nullptr);
  // The backdrop takes every tap: the eraser does nothing.
  tap(kErase);
  EXPECT_EQ(p->erase_btn->getTag(), 110);
  tap(Vec2(820, 610));
  EXPECT_FALSE(p->preview_open);
  EXPECT_EQ(p->save_image, nullptr);
  tap(Vec2(820, 610));  // again while it shrinks: harmless
  d->advance(0.6);
  EXPECT_GE(p->photo_preview->getPositionX(), 20000);  // off-screen (two moves add up)
  tap(kErase);                                         // the tool bar answers again
  EXPECT_EQ(p->erase_btn->getTag(), 200);
}

TEST_F(Level3Paint, BrushButtonTogglesItsSizeAndPalettesPage) {
  phase3_paint_view* p = openPicture(1);
  tap(kBrush);
  EXPECT_EQ(p->brush_big, 1);
  d->advance(1.1);
  EXPECT_EQ(p->brush_layer->getPosition(), Vec2(30, 0));
  tap(centre(p->brush_stick[5]));
  EXPECT_FLOAT_EQ(p->flood_fill->brushCursor->getScale(), 2);
  tap(kBrush);
  EXPECT_EQ(p->brush_big, 0);
  EXPECT_EQ(p->brush_stick[11]->getParent()->getChildrenCount(), 10u);
  d->advance(1.1);
  // The palette arrows: brush pages of 200.
  tap(Vec2(759, 209));
  d->advance(0.6);
  EXPECT_EQ(p->brush_layer->getPosition(), Vec2(-170, 0));
  EXPECT_EQ(p->brush_page, 2);
  // The sticker palette steps 470 then 460.
  tap(kStickers);
  d->advance(1.1);
  tap(Vec2(759, 209));
  d->advance(0.6);
  tap(Vec2(759, 209));
  d->advance(0.6);
  EXPECT_EQ(p->clip_art_layer->getPosition(), Vec2(-930, 0));
  tap(Vec2(245, 204));
  d->advance(1.1);
  EXPECT_EQ(p->clip_art_layer->getPosition(), Vec2(-460, 0));
  EXPECT_EQ(p->clip_art_page, 2);
}

TEST_F(Level3Paint, BackKeyWithThePaintPopupOpenLeavesOnce) {
  waitUntil(2.1);
  openPicture(1);
  ASSERT_TRUE(isPopupopen);
  backKey();
  EXPECT_FALSE(isPopupopen);
  d->advance(1.2);
  EXPECT_EQ(sceneChanges(), 1);
  EXPECT_EQ(d->runningLayerClass(), "LevelScreen");
}
