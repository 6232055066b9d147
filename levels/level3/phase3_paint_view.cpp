// Level 3's paint popup: set-up, the room's openings (reuse), the close button,
// the back key and the picture chooser.
#include "levels/level3/phase3_paint_view.h"

#include "actions/actions.h"
#include "app/globals.h"
#include "bridge/demo_class.h"
#include "bridge/google_analytics.h"
#include "core/director.h"
#include "gfx/image.h"
#include "gfx/render_texture.h"
#include "gfx/scroll_view.h"
#include "gfx/sprite.h"
#include "gfx/texture_cache.h"
#include "input/dispatcher.h"
#include "input/listener.h"
#include "input/menu.h"
#include "levels/level3/level3_globals.h"
#include "levels/level3/paint_view_layout.h"
#include "levels/level3/phase3.h"
#include "levels/level3/popup_steps.h"
#include "levels/phase_layer.h"
#include "toolkit/design_panel.h"
#include "toolkit/flood_fill.h"
#include "toolkit/level_kit.h"
#include "toolkit/particle_setup.h"
#include "toolkit/scene_build.h"

using namespace tide;
using namespace pv;

phase3_paint_view* phase3_paint_view::create() {
  return tide::makeAutoreleased<phase3_paint_view>();
}

phase3_paint_view::~phase3_paint_view() {
  releaseSnapshot();
  if (render_texture) render_texture->release();
  // The global is cleared only if it still points here, so destroying an old popup does not drop a
  // newer one.
  if (paint == this) paint = nullptr;
}

namespace {

// Runs at set-up and again on each opening and closing, so the cache does not carry pictures over
// from one visit to the next.
void emptyTextureCache() {
  TextureCache& cache = TextureCache::get();
  cache.purge();
  cache.removeAllTextures();
}

// A scroll view around a new empty container, on the panel at z 20.
ScrollView* addWindow(Sprite* panel, Layer** container) {
  *container = Layer::create();
  // The caller's container pointer now names the new layer, so palette items must be added after
  // this call.
  ScrollView* s = ScrollView::create(Size(200, 200), *container);
  panel->addChild(s, 20);
  return s;
}

// A button alone in its own button menu on `parent` at z 30.
Menu* arrowMenu(Node* parent, const char* file, int tag, Vec2 at, uint8_t opacity,
                const MenuItem::Callback& cb, MenuItemImage** item) {
  // Callers pass 150 for an arrow that has nothing to page to at the start and 255 for the other
  // buttons.
  levelkit::PanelButton b = levelkit::addPanelButton(parent, {file, tag, at}, cb, 30);
  b.menu->setOpacity(opacity);
  *item = b.item;
  return b.menu;
}

}  // namespace

// Runs once per room and builds what lasts: chooser, panel, three palette windows, canvas, close
// button and preview. The tool bar and palette arrows are not made here; they come with each
// chosen picture. Later openings go through reuse, so a state value added here usually needs
// resetting there and in close_Action too.
bool phase3_paint_view::init() {
  if (!Layer::init()) return false;
  key_listener = levels::listenToBackKey(this);
  GoogleAnalytics::sendScreen("brightvilla_phase3_paint_view");
  emptyTextureCache();
  paint_work_problem_solve = true;
  clip_art_held = brush_panel_on = clip_art_panel_on = preview_open = false;
  color_panel_on = true;
  clip_art_tag = 2;
  select_tag = drag_tag = 0;
  touch_mode = 1;
  view_layer = Layer::create();
  addChild(view_layer);
  view_layer->setScale(0);
  view_layer->runAction(ScaleTo::create(0.2, 1));
  color_page = photo_page = clip_art_page = brush_page = 1;

  auto onMenu = [this](Ref* r) { menu_Action(r); };
  popup_bg = levelkit::addSprite(view_layer, "bg-ipad.png", Vec2(512, 384));
  popup_frame = levelkit::addSprite(view_layer, "phase3_view_poppup.png", Vec2(512, 384));
  // The thumbnail names keep their zero for two digits: 10 gives pahse_3_pic010.png. The empty
  // position is replaced by thumbsToFirstPage right after the loop.
  for (int n = 1; n <= 12; ++n)
    pic_thumb[n] =
        levelkit::addSprite(view_layer, levelkit::numbered("pahse_3_pic0%d.png", n), Vec2());
  thumbsToFirstPage();
  left_menu = arrowMenu(view_layer, "phase3_left_btn.png", kChooserLeftTag, kLeftArrow, 150, onMenu,
                        &left_btn);
  right_menu = arrowMenu(view_layer, "phase3_right_btn.png", kChooserRightTag, kRightArrow, 255,
                         onMenu, &right_btn);
  paint_panel = levelkit::addSprite(view_layer, "paint_view_panel.png", kPanel);
  // The panel stays transparent until a picture has been chosen.
  paint_panel->setOpacity(0);
  color_scroll = addWindow(paint_panel, &color_layer);
  brush_scroll = addWindow(paint_panel, &brush_layer);
  clip_art_scroll = addWindow(paint_panel, &clip_art_layer);
  flood_fill = FloodFill::create();
  if (flood_fill) addChild(flood_fill, 15);
  close_menu = popup::closeButton(
      view_layer, [this](Ref* r) { close_Action(r); }, &close_btn);
  particle_setup = ParticleSetup::create();
  addChild(particle_setup, 1000);
  photo_preview = levelkit::addSprite(this, "paint_view_bg.png", kPreviewHome, 100);
  photo_preview->setScale(2);
  photo_preview->setVisible(false);
  // With nothrow a failed allocation gives null instead of an exception, so save_image has to be
  // tested before use.
  save_image = new (std::nothrow) Image();

  // One call can carry several fingers, unlike the room's handlers, which take a single touch.
  auto* touches = TouchAllAtOnceListener::create();
  touches->onTouchesBegan = [this](const std::vector<Touch*>& t, Event* e) {
    onTouchesBegan(t, e);
  };
  touches->onTouchesMoved = [this](const std::vector<Touch*>& t, Event* e) {
    onTouchesMoved(t, e);
  };
  touches->onTouchesEnded = [this](const std::vector<Touch*>& t, Event* e) {
    onTouchesEnded(t, e);
  };
  Director::get().dispatcher().addEventListenerWithSceneGraphPriority(touches, this);
  return true;
}

// ---- opening again, closing, back key ---------------------------------------------------

void phase3_paint_view::resetVisit() {
  // PhotoSelectParticle sets this flag when a picture goes onto the canvas; opening and closing
  // both take it back.
  flod_fill_problem = false;
  emptyTextureCache();
}

void phase3_paint_view::freshParticleSetup() {
  particle_setup = ParticleSetup::create();
  addChild(particle_setup, 1000);
}

// Puts a popup that already exists back to the chooser's first page with the colour palette as the
// current one. It moves neither the popup nor view_layer into view; that is left to the caller.
void phase3_paint_view::reuse() {
  resetVisit();
  clip_art_held = flood_fil = false;
  photo_page = 1;
  brush_panel_on = clip_art_panel_on = preview_open = false;
  color_panel_on = true;
  color_page = clip_art_page = brush_page = 1;
  removeStickers();
  clip_art_tag = 2;
  touch_mode = 1;
  freshParticleSetup();
  thumbsToFirstPage();
  emptyBuiltPalettes();
  left_menu->setVisible(true);
  right_menu->setVisible(true);
  left_menu->setPosition(kLeftArrow);
  right_menu->setPosition(kRightArrow);
  left_menu->setOpacity(150);
  right_menu->setOpacity(255);
  // True only when a picture was chosen and close_Action has not run since, which means the last
  // visit's tool bar is still up.
  if (close_work1_done2) removeToolBar();
  unschedule("phase3_paint_view::delet_btn");
  // The canvas is moved away and stops taking touches, so that it cannot catch presses meant for
  // the chooser. PhotoSelectParticle reverses both.
  if (flood_fill) {
    flood_fill->setPosition(kOff);
    flood_fill->TouchOff();
  }
  setTouchEnabled(true);
  flood_fil = false;
}

// Closes without destroying: state goes back to the chooser, the tools are taken down, and the
// popup is parked with its touches off, ready for reuse. The room's menus are not restored
// directly but by a timer on the room.
void phase3_paint_view::close_Action(Ref*) {
  resetVisit();
  photo_page = 1;
  clip_art_held = flood_fil = false;
  brush_panel_on = clip_art_panel_on = false;
  color_panel_on = true;
  preview_open = false;
  if (flood_fill) {
    flood_fill->setPosition(kOff);
    flood_fill->TouchOff();
  }
  close_work1_done2 = false;
  freshParticleSetup();
  thumbsToFirstPage();
  // Read before the flags are cleared below, because it decides whether there are stickers to
  // remove.
  const bool stickersBuilt = all_scoll_mange_work[3];
  emptyBuiltPalettes();
  if (stickersBuilt) removeStickers();
  all_scoll_mange_work[1] = all_scoll_mange_work[2] = all_scoll_mange_work[3] = false;
  // PhotoSelectParticle sets this to 0 when it builds the tool bar. removeToolBar tests each
  // pointer, so a call with no bar up removes nothing.
  if (close_work1_done == 0) removeToolBar();
  // A pending eraser guard would write to the tool bar taken down above.
  unschedule("phase3_paint_view::delet_btn");
  isPopupopen = false;
  rand_texture_work = false;
  rand_color = true;
  // A second finger may have closed while the first still held a sticker.
  demoClass::setMultiTouchOn(false);
  setTouchEnabled(false);
  // The timer belongs to the room, not to this popup. With any other parent nothing is scheduled.
  if (auto* room = dynamic_cast<Phase3*>(getParent()))
    room->scheduleOnce(timerCallback(room, &Phase3::phase3_TouchOn, "Phase3::phase3_TouchOn"), 1);
  levelkit::playClip("Other button.mp3");
  setPosition(kOff);
}

void phase3_paint_view::onKeyReleased(int keyCode, Event*) {
  popup::leaveOnBackKey(keyCode, this, "phase3_paint_view");
}

// ---- the chooser ----------------------------------------------------------------------------

void phase3_paint_view::thumbsToFirstPage() {
  // Twelve thumbnails share four slots: number 7 gives (7 - 1) % 4 + 1 = slot 3. Numbers 1 to 4
  // take their slots; the rest get an x a hundred times larger, far off to the side.
  for (int n = 1; n <= 12; ++n) {
    const Vec2 slot = kSlot[(n - 1) % 4 + 1];
    pic_thumb[n]->setPosition(n <= 4 ? slot : Vec2(slot.x * 100, slot.y));
  }
}

// Expects a page from 1 to 3. Integer division gives a thumbnail's page: 4 gives 3 / 4 + 1 = 1 and
// 5 gives 4 / 4 + 1 = 2. Thumbnails of other pages are pushed aside by ten times their x, and the
// arrow at either end of the range is dimmed.
void phase3_paint_view::showChooserPage(int page) {
  for (int n = 1; n <= 12; ++n) {
    const Vec2 slot = kSlot[(n - 1) % 4 + 1];
    pic_thumb[n]->setPosition((n - 1) / 4 + 1 == page ? slot : Vec2(slot.x * 10, slot.y));
  }
  photo_page = page;
  left_menu->setOpacity(page == 1 ? 150 : 255);
  right_menu->setOpacity(page == 3 ? 100 : 255);
}

// photo_no must already hold the chosen number. The burst plays on that picture's slot, so number
// 9 bursts at slot 1, and the canvas opens 0.9 seconds later.
void phase3_paint_view::open_the_paint_view() {
  levelkit::playClip("tap button.mp3");
  particle_setup->ResetParticle(false, kSlot[(photo_no - 1) % 4 + 1], 0.1f);
  scheduleOnce(TIDE_TIMER(phase3_paint_view::PhotoSelectParticle), 0.9f);
}

// Swaps the chooser for the canvas: thumbnails and chooser arrows go, the large picture is loaded,
// and the tool bar and colour palette are built. The flags set here tell reuse and close_Action
// that there is a tool bar to take down.
void phase3_paint_view::PhotoSelectParticle(float) {
  left_menu->setVisible(false);
  right_menu->setVisible(false);
  if (flood_fill) {
    flood_fill->TouchOn();
    flood_fill->setPosition(0, 0);
  }
  close_work1_done2 = true;
  flod_fill_problem = true;
  close_work1_done = 0;
  flood_fil = true;
  for (int n = 1; n <= 12; ++n) pic_thumb[n]->setPosition(kThumbsAway);
  if (flood_fill) {
    // The large pictures use two digits: 3 gives big-pic03.png and 12 gives big-pic12.png.
    flood_fill->createTexture(
        levelkit::numbered(photo_no < 10 ? "big-pic0%d.png" : "big-pic%d.png", photo_no).c_str());
    flood_fill->setPosition(kPicture);
  }
  paint_panel->setOpacity(255);
  buildToolBar();
  buildPaletteArrows();
  emptyBuiltPalettes();
  // Only the colour palette is built at this point; the other two are marked as not built.
  all_scoll_mange_work[1] = true;
  all_scoll_mange_work[2] = all_scoll_mange_work[3] = false;
  color_scroll = addWindow(paint_panel, &color_layer);
  fillPalette(Palette::Fill);
  color_layer->runAction(MoveTo::create(1, Vec2(0, 0)));
  // These are the chooser's arrows, still invisible here. They are set back to their first-page
  // look, and reuse makes them visible.
  left_menu->setPosition(kLeftArrow);
  left_menu->setOpacity(150);
  right_menu->setPosition(kRightArrow);
  right_menu->setOpacity(255);
  levelkit::breatheChosen({color_btn, emoji_btn}, color_btn);
}

void phase3_paint_view::buildToolBar() {
  auto onMenu = [this](Ref* r) { menu_Action(r); };
  // The order must match kToolBar, since entry i receives the button made from row i.
  // removeToolBar later finds the buttons through these pointers.
  MenuItemImage** items[6] = {&brush_btn,  &color_btn, &emoji_btn,
                              &camera_btn, &erase_btn, &done_btn};
  for (int i = 0; i < 6; ++i)
    tool_menu = arrowMenu(view_layer, kToolBar[i].file, kToolBar[i].tag, kToolBar[i].at, 255,
                          onMenu, items[i]);
}

void phase3_paint_view::buildPaletteArrows() {
  auto onArrow = [this](Ref* r) { menu_Action_scrolling_move(r); };
  panel_right_menu = arrowMenu(view_layer, "phase2_right.png", kPaletteRightTag, kPaletteRight, 255,
                               onArrow, &panel_right_btn);
  panel_left_menu = arrowMenu(view_layer, "phase2_left.png", kPaletteLeftTag, kPaletteLeft, 150,
                              onArrow, &panel_left_btn);
}

// Can be called twice in a row: buttons and menus are tested for null and for a parent, and the
// pointers are cleared afterwards so that nothing refers to removed nodes.
void phase3_paint_view::removeToolBar() {
  for (MenuItemImage* b : {brush_btn, color_btn, emoji_btn, camera_btn, erase_btn, done_btn})
    if (b && b->getParent()) b->removeFromParent();
  for (Menu* m : {panel_right_menu, panel_left_menu})
    if (m && m->getParent()) m->removeFromParent();
  brush_btn = color_btn = emoji_btn = camera_btn = erase_btn = done_btn = nullptr;
  panel_right_btn = panel_left_btn = nullptr;
  panel_right_menu = panel_left_menu = nullptr;
  paint_panel->setOpacity(0);
}
