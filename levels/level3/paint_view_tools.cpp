// Level 3's paint popup: the tool bar, the three palettes and their arrows, the
// colour picks, the eraser, the camera snapshot with its preview, and Done.
#include <string>

#include "actions/actions.h"
#include "app/globals.h"
#include "core/log.h"
#include "gfx/image.h"
#include "gfx/render_texture.h"
#include "gfx/scroll_view.h"
#include "gfx/sprite.h"
#include "gfx/texture_cache.h"
#include "input/menu.h"
#include "levels/level3/level3_globals.h"
#include "levels/level3/paint_view_layout.h"
#include "levels/level3/phase3.h"
#include "levels/level3/phase3_paint_view.h"
#include "store/files.h"
#include "toolkit/design_panel.h"
#include "toolkit/flood_fill.h"
#include "toolkit/level_kit.h"
#include "toolkit/menu_touch_down.h"
#include "toolkit/scene_build.h"

using namespace tide;
using namespace pv;

namespace {

// The tag is the stick's index in its palette array and the only thing the pick callbacks learn
// about the choice. One picture serves both the normal and the pressed look.
MenuItemImage* stick(const char* file, int tag, const MenuItem::Callback& cb) {
  MenuItemImage* it = MenuItemImage::create(file, file, cb);
  it->setTag(tag);
  return it;
}

// The overlay is a child of the stick, so kGrayOverlay is measured in the stick's space. The fill
// palette tints the stick itself, the brush palette tints this overlay.
Sprite* grayOverlay(MenuItemImage* stick) {
  return levelkit::addSprite(stick, "phase3_color-gray-scale.png", kGrayOverlay);
}

}  // namespace

// Takes one second and ends at scale 1 whatever the node had before, so use it only on nodes that
// rest at 1.
void phase3_paint_view::pressPulse(Node* n) {
  n->runAction(Sequence::create({ScaleTo::create(0.5, 0.9f), ScaleTo::create(0.5, 1)}));
}

// ---- palettes ----------------------------------------------------------------------------

void phase3_paint_view::fillPalette(Palette which) {
  // The fill and brush branches only point these at their own members, and the shared tail below
  // does the layout. The container and its window must already exist; newPalette creates them,
  // reused_photo uses the ones in place.
  std::vector<MenuItem*>* list = nullptr;
  Layer* container = nullptr;
  ScrollView* window = nullptr;
  MenuTouchDown** menu = nullptr;
  float contentWidth = 0;
  if (which == Palette::Fill) {
    list = &color_list, container = color_layer, window = color_scroll, menu = &color_menu;
    // The list still holds the sticks of the previous build; left in, they would go into the new
    // menu together with the new ones.
    list->clear();
    auto cb = [this](Ref* r) { phaint_flood_algorithm(r); };
    color_stick[1] = stick("phase3_smagic-stick.png", 1, cb);
    list->push_back(color_stick[1]);
    // One index serves as tag, array slot and tint: stick 5 has tag 5 and the colour
    // kStickTint[5], {51, 255, 51}. Tag 1 is the random-colour stick, so the numbering skips 2,
    // which the brush palette uses for its own.
    for (int k = 3; k <= 10; ++k) {
      color_stick[k] = stick("phase3_color-stick.png", k, cb);
      color_gray[k] = grayOverlay(color_stick[k]);
      color_stick[k]->setColor(kStickTint[k]);
      list->push_back(color_stick[k]);
    }
    // One random stick and eight tinted ones make nine. With a stick 100 wide this gives 9 * 122 =
    // 1098.
    contentWidth = 9 * (color_stick[1]->getContentSize().width + 22);
  } else if (which == Palette::Brush) {
    list = &brush_list, container = brush_layer, window = brush_scroll, menu = &brush_menu;
    list->clear();
    auto cb = [this](Ref* r) { paint_color_choise(r); };
    brush_stick[2] = stick("phase3_smagic-stick.png", 2, cb);
    list->push_back(brush_stick[2]);
    for (int k = 3; k <= 11; ++k) {
      brush_stick[k] = stick("phase3_color-stick.png", k, cb);
      brush_gray[k] = grayOverlay(brush_stick[k]);
      // kStickTint ends at index 10, so stick 11 must not look itself up there.
      if (k <= 10) brush_gray[k]->setColor(kStickTint[k]);
      list->push_back(brush_stick[k]);
    }
    // Nine widths for ten sticks, as the palette has always been sized.
    contentWidth = 9 * (brush_stick[2]->getContentSize().width + 22);
  } else {
    fillStickerPalette();
    return;
  }
  *menu = MenuTouchDown::createWithArray(*list);
  (*menu)->alignItemsHorizontallyWithPadding(kPaletteGap);
  (*menu)->setPosition(kStickMenu);
  // Reads the first stick for the height, so the list must not be empty here.
  const Size content(contentWidth, (*list)[0]->getContentSize().height);
  window->setContentSize(content);
  // Leaves the container 1000 units to the left, out of the window. The caller has to bring it in:
  // newPalette slides it, and reused_photo slides or places it.
  container->setPosition(kContainerStart);
  container->addChild(*menu);
  container->setContentSize(content);
  window->setViewSize(kWindowView);
  window->setPosition(kWindow);
  // Dragging is off, so the palette moves only through the arrows and the page counters stay in
  // step with the container's position.
  window->setTouchEnabled(false);
}

void phase3_paint_view::fillStickerPalette() {
  static const levelkit::PanelLayout l{.itemPattern = "pahse_3_clipart0%d.png",
                                       .items = 15,
                                       .gap = kPaletteGap,
                                       .menuAt = kStickerMenu,
                                       .window = kWindowView,
                                       .windowAt = kWindow,
                                       .containerFrom = kContainerStart,
                                       .done = {},
                                       .forward = {},
                                       .back = {},
                                       .pages = {}};
  // The items are numbered from 1, with slot 0 not used as an item. The list therefore copies from
  // begin() + 1, and clip_art_btn[k] matches tag k in clip_art_crater.
  std::vector<MenuItemImage*> items;
  clip_art_menu = levelkit::fillPanelWindow(
      {clip_art_scroll, clip_art_layer}, l, [this](Ref* r) { clip_art_crater(r); }, items);
  clip_art_list.assign(items.begin() + 1, items.end());
  for (int k = 1; k <= 15; ++k) clip_art_btn[k] = items[k];
  const Size content(15 * (items[1]->getContentSize().width + 22),
                     items[1]->getContentSize().height);
  clip_art_scroll->setContentSize(content);
  clip_art_layer->setContentSize(content);
}

// The flags tell which palette was built last, so only that container is emptied. The null checks
// cover palettes that have not been opened yet.
void phase3_paint_view::emptyBuiltPalettes() {
  if (all_scoll_mange_work[1] && color_layer) color_layer->removeAllChildren();
  if (all_scoll_mange_work[2] && brush_layer) brush_layer->removeAllChildren();
  if (all_scoll_mange_work[3] && clip_art_layer) clip_art_layer->removeAllChildren();
}

void phase3_paint_view::parkPaletteContainers() {
  for (Layer* c : {color_layer, brush_layer, clip_art_layer})
    if (c) c->setPosition(kFar);
}

// The window takes the container at creation and fillPalette reads both members, so both must be
// set before it is called. The slide then runs from kContainerStart, x -1000, to x 0, or to x 30
// for the brush sticks.
void phase3_paint_view::newPalette(Palette which) {
  Layer** container = which == Palette::Fill    ? &color_layer
                      : which == Palette::Brush ? &brush_layer
                                                : &clip_art_layer;
  ScrollView** window = which == Palette::Fill    ? &color_scroll
                        : which == Palette::Brush ? &brush_scroll
                                                  : &clip_art_scroll;
  // Must come before the pointer is replaced, since afterwards this member no longer reaches the
  // old sticks.
  if (*container) (*container)->removeAllChildren();
  *container = Layer::create();
  *window = ScrollView::create(Size(200, 200), *container);
  paint_panel->addChild(*window, 20);
  fillPalette(which);
  (*container)->runAction(MoveTo::create(1, Vec2(which == Palette::Brush ? 30 : 0, 0)));
}

// Parking comes before newPalette: done afterwards, it would throw the freshly built container off
// the screen as well.
void phase3_paint_view::paletteButton(Palette which, MenuItemImage* button) {
  levelkit::playClip("tap button.mp3");
  levelkit::breatheChosen({brush_btn, color_btn, emoji_btn}, button);
  parkPaletteContainers();
  paint_panel->setOpacity(255);
  // Filling and brush painting exclude each other; the sticker palette turns both off.
  flood_fil = which == Palette::Fill;
  rand_texture_work = which == Palette::Brush;
  newPalette(which);
  const int built = which == Palette::Fill ? 1 : which == Palette::Brush ? 2 : 3;
  (which == Palette::Fill ? color_page : which == Palette::Brush ? brush_page : clip_art_page) = 1;
  // Exactly one flag stays on, which emptyBuiltPalettes relies on. For the stickers, built is 3,
  // so flags 1 and 2 go off.
  for (int k = 1; k <= 3; ++k) all_scoll_mange_work[k] = k == built;
  color_panel_on = which == Palette::Fill;
  brush_panel_on = which == Palette::Brush;
  clip_art_panel_on = which == Palette::Stickers;
  // A new palette opens on page 1, so the right arrow is bright and the left one dim, in line with
  // the page counter set above.
  panel_right_menu->setOpacity(255);
  panel_left_menu->setOpacity(150);
}

// ---- the tool bar -----------------------------------------------------------------------

void phase3_paint_view::menu_Action(Ref* sender) {
  // Every button handled here is told apart by tag alone, and the cast is unchecked, so only a
  // MenuItemImage may be wired to this callback.
  auto* item = static_cast<MenuItemImage*>(sender);
  switch (item->getTag()) {
    case kChooserLeftTag:
    case kChooserRightTag: {
      const bool next = item->getTag() == kChooserRightTag;
      // A jump with no travel, 3 units high and repeated 50 times in 0.3 seconds, makes the arrow
      // shake on the spot.
      if (!next) left_btn->runAction(JumpBy::create(0.3, Vec2(0, 0), 3, 50));
      if (right_menu->getOpacity() == 255) levelkit::playClip("tap button.mp3");
      if (left_menu->getOpacity() == 255) levelkit::playClip("tap button.mp3");
      if (next) right_btn->runAction(JumpBy::create(0.3, Vec2(0, 0), 3, 50));
      // The page stays within 1 to 3; at either end the press still shakes the arrow but shows no
      // other page.
      if (next && photo_page < 3) showChooserPage(photo_page + 1);
      if (!next && photo_page > 1) showChooserPage(photo_page - 1);
      break;
    }
    case kBrushTag: {
      // Each press of the brush button flips the size as well as opening the palette. The cursor
      // itself takes the new size when a colour is picked, in paint_color_choise.
      brush_big = brush_big ? 0 : 1;
      const char* file = brush_big ? "phase3_brush-big.png" : "phase3_brush-small.png";
      brush_btn->setNormalImage(Sprite::create(file));
      paletteButton(Palette::Brush, brush_btn);
      break;
    }
    case kFillTag:
      paletteButton(Palette::Fill, color_btn);
      break;
    case kStickerTag:
      paletteButton(Palette::Stickers, emoji_btn);
      break;
    case kCameraTag:
      levelkit::playClip("tap button.mp3");
      pressPulse(camera_btn);
      // The preview loads the file that takeSnapshot writes, so the snapshot has to come first.
      takeSnapshot();
      openPreview();
      break;
    case kEraseTag:
      TextureCache::get().purge();
      TextureCache::get().removeAllTextures();
      levelkit::playClip("tap button.mp3");
      flood_fil = flod_fill_problem = false;
      pressPulse(erase_btn);
      parkPaletteContainers();
      reused_photo();
      // The guard tag sends further presses to the default case while the picture is being reset.
      // delet_btn restores the real tag after the one second that reused_photo schedules.
      erase_btn->setTag(kEraseGuardTag);
      // reused_photo has just turned flood_fil on, so it is cleared again here. Fill taps then
      // wait until a tinted fill stick or the fill button sets it.
      flood_fil = rand_texture_work = false;
      removeStickers();
      break;
    case kDoneTag:
      levelkit::playClip("tap button.mp3");
      // Take the picture before anything is parked or removed: the snapshot draws the fill layer
      // where it stands and the stickers that still exist.
      takeSnapshot();
      if (auto* room = dynamic_cast<Phase3*>(getParent()))
        room->scheduleOnce(timerCallback(room, &Phase3::photo_join, "Phase3::photo_join"), 0);
      view_layer->setPosition(kOff);
      if (flood_fill) flood_fill->setPosition(kOff);
      parkPaletteContainers();
      for (Menu* m : {tool_menu, panel_right_menu, panel_left_menu})
        if (m) m->setPosition(kFar);
      // Closes the ways in for late touches: onTouchesEnded needs both this flag and flood_fil for
      // a fill, and the popup and the fill layer stop taking touches too.
      flod_fill_problem = false;
      if (flood_fill) flood_fill->TouchOff();
      close_work1_done2 = true;
      setTouchEnabled(false);
      flood_fil = false;
      removeStickers();
      releaseSnapshot();
      break;
    default:  // the eraser during its guard
      break;
  }
}

// The page counter decides whether a press moves anything, so a press past the last page changes
// nothing. Fill and brush have two pages, the stickers three.
void phase3_paint_view::menu_Action_scrolling_move(Ref* sender) {
  auto* item = static_cast<MenuItemImage*>(sender);
  const bool right = item->getTag() == kPaletteRightTag;
  for (Menu* m : {panel_left_menu, panel_right_menu})
    if (m->getOpacity() == 255) levelkit::playClip("tap button.mp3");
  if (!right) pressPulse(panel_left_btn);
  // Steps are relative, so the counter must match where the container is; paletteButton resets it
  // to 1 with each new palette. The brush container goes from x 30 to -170 on page 2 and back to
  // 30.
  auto step = [](Layer* c, float dx) { c->runAction(MoveBy::create(0.5, Vec2(dx, 0))); };
  if (color_panel_on || brush_panel_on) {
    int& page = color_panel_on ? color_page : brush_page;
    Layer* c = color_panel_on ? color_layer : brush_layer;
    if (right && page == 1) {
      step(c, -200), page = 2;
      panel_left_menu->setOpacity(255), panel_right_menu->setOpacity(150);
    } else if (!right && page == 2) {
      step(c, 200), page = 1;
      panel_left_menu->setOpacity(150), panel_right_menu->setOpacity(255);
    }
  } else if (clip_art_panel_on) {
    int& page = clip_art_page;
    if (right && page == 1) {
      step(clip_art_layer, -470), page = 2;
      // On the middle page both arrows are bright: the right one already was, so only the left one
      // changes.
      panel_left_menu->setOpacity(255);
    } else if (right && page == 2) {
      step(clip_art_layer, -460), page = 3;
      panel_left_menu->setOpacity(255), panel_right_menu->setOpacity(150);
    } else if (!right && page == 3) {
      step(clip_art_layer, 470), page = 2;
      panel_right_menu->setOpacity(255);
    } else if (!right && page == 2) {
      step(clip_art_layer, 460), page = 1;
      panel_left_menu->setOpacity(150), panel_right_menu->setOpacity(255);
    }
  }
}

// ---- colour picks -------------------------------------------------------------------------

void phase3_paint_view::phaint_flood_algorithm(Ref* sender) {
  auto* item = static_cast<MenuItemImage*>(sender);
  // Stored before choise_color() is called, since that call takes no argument.
  flood_fill_color_choise = item->getTag();
  levelkit::playClip("tap button.mp3");
  pressPulse(item);
  rand_texture_work = false;
  // The random stick has no single colour to set, so it returns before choise_color() and leaves
  // flood_fil as it was.
  if (item->getTag() == 1) {
    rand_color = true;
    return;
  }
  flood_fil = true;
  rand_color = false;
  if (flood_fill) flood_fill->choise_color();
}

// The brush counterpart of phaint_flood_algorithm: it turns painting on and sets the fill choice
// to 0, a tag that no stick carries. Tag 2 is the random stick here and skips choise_color().
void phase3_paint_view::paint_color_choise(Ref* sender) {
  auto* item = static_cast<MenuItemImage*>(sender);
  rand_color_choise = item->getTag();
  pressPulse(item);
  levelkit::playClip("tap button.mp3");
  if (flood_fill) flood_fill->brushCursor->setScale(brush_big ? 2 : 1);
  rand_texture_work = true;
  flood_fill_color_choise = 0;
  if (item->getTag() == 2) {
    rand_color = true;
    return;
  }
  rand_color = false;
  if (flood_fill) flood_fill->choise_color();
}

// ---- the eraser ------------------------------------------------------------------------------

void phase3_paint_view::reused_photo() {
  if (flood_fill) {
    flood_fill->TouchOn();
    flod_fill_problem = flood_fil = true;
    flood_fill->setPosition(0, 0);
    // Two patterns keep the number at two digits: photo 7 gives big-pic07.png and photo 12 gives
    // big-pic12.png.
    flood_fill->createTexture(
        levelkit::numbered(photo_no < 10 ? "big-pic0%d.png" : "big-pic%d.png", photo_no).c_str());
    flood_fill->setPosition(kPicture);
  }
  // Empty first, then move the flags: the other way round, the fill container would be cleared and
  // an open brush or sticker palette would keep its items.
  emptyBuiltPalettes();
  for (int k = 1; k <= 3; ++k) all_scoll_mange_work[k] = k == 1;
  fillPalette(Palette::Fill);
  // fillPalette has just put the container at x -1000, so both branches must bring it back. Only
  // the first time is it a slide; later resets place it at once.
  if (color_slid == 0) {
    color_slid = 1;
    color_layer->runAction(MoveTo::create(1, Vec2(0, 0)));
  } else {
    color_layer->setPosition(0, 0);
  }
  levelkit::breatheChosen({color_btn, emoji_btn}, color_btn);
  left_menu->setPosition(kLeftArrow);
  left_menu->setOpacity(150);
  right_menu->setPosition(kRightArrow);
  right_menu->setOpacity(255);
  scheduleOnce(TIDE_TIMER(phase3_paint_view::delet_btn), 1);
}

void phase3_paint_view::delet_btn(float) {
  if (erase_btn) erase_btn->setTag(kEraseTag);
}

// ---- the snapshot and the camera preview ------------------------------------------------------

void phase3_paint_view::takeSnapshot() {
  levelkit::playClip("camera click.mp3");
  view_layer->runAction(Sequence::create({ScaleTo::create(0.1, 1.1f), ScaleTo::create(0.1, 1)}));
  TextureCache& cache = TextureCache::get();
  cache.removeAllTextures();
  cache.removeUnusedTextures();
  cache.purge();
  // Balances the retain below from the previous snapshot; without that retain this member could
  // not hold the texture between calls.
  if (render_texture) render_texture->release();
  render_texture = RenderTexture::create(1024, 768);
  // On failure the previous save_image and lastSaveOk stay as they were, and no file is written.
  if (!render_texture) return;
  render_texture->retain();
  render_texture->setPosition(kScreenCentre);
  // Only what is visited between begin and end reaches the image, so buttons and palettes stay out
  // of the saved picture.
  render_texture->begin();
  if (flood_fill) render_texture->visit(flood_fill);
  // clip_art_tag is the next free tag, so the first lookup normally finds nothing. Gaps are
  // skipped by the null check.
  for (int tag = clip_art_tag; tag >= 2; --tag)
    if (Sprite* s = sticker(tag)) render_texture->visit(s);
  render_texture->end();
  // Lets go of the previous image before the pointer is overwritten by the new one.
  releaseSnapshot();
  save_image = render_texture->newImage(true);
  const std::string path = Files::get().writablePath() + "Image_Save.png";
  lastSaveOk = save_image && save_image->saveToFile(path, false);
  if (!lastSaveOk) log("phase3_paint_view", "cannot save the picture to %s", path.c_str());
}

// Clearing the pointer makes repeated calls harmless, which matters because takeSnapshot, Done and
// closing the preview all call this.
void phase3_paint_view::releaseSnapshot() {
  if (save_image) save_image->release();
  save_image = nullptr;
}

void phase3_paint_view::openPreview() {
  auto cb = [this](Ref* r) { phot_other_work(r); };
  camera_bg_btn = MenuItemImage::create("bg-ipad.png", "bg-ipad.png", cb);
  camera_menu = Menu::create({camera_bg_btn});
  camera_menu->setPosition(kScreenCentre);
  addChild(camera_menu, 20);
  photo_preview->setLocalZOrder(100);
  // The file name is the same for each snapshot. takeSnapshot empties the texture cache, so this
  // picks up the newly written file and not an earlier picture.
  photo_preview->setTexture(
      TextureCache::get().addImage(Files::get().writablePath() + "Image_Save.png"));
  photo_preview->setVisible(true);
  photo_preview->setRotation(-10);
  preview_close_btn = MenuItemImage::create("phase3_close.png", "phase3_close.png", cb);
  preview_close_btn->setTag(kCameraTag);
  // camera_menu now points to the close button's menu; the background's menu stays a child of the
  // popup and is reached through camera_bg_btn.
  camera_menu = Menu::create({preview_close_btn});
  camera_menu->setPosition(kPreviewClose);
  addChild(camera_menu, 100);
  camera_bg_btn->setScale(1);
  photo_preview->setPosition(kPreviewShown);
  preview_open = true;
}

// Both preview buttons land here, but only the close button was given kCameraTag, so a tap on the
// background does nothing.
void phase3_paint_view::phot_other_work(Ref* sender) {
  if (static_cast<Node*>(sender)->getTag() != kCameraTag) return;
  levelkit::playClip("Other button.mp3");
  camera_bg_btn->setScale(0);
  preview_close_btn->runAction(
      Sequence::create({ScaleTo::create(0.1, 0.95f), ScaleTo::create(0.1, 0)}));
  photo_preview->runAction(MoveTo::create(0.5, kPreviewGone));
  preview_open = false;
  releaseSnapshot();
}
