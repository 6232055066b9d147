#pragma once
// Level 3's paint popup: the child picks one of twelve line-art pictures,
// colours it with fill taps and a brush (the toolkit's FloodFill), adds stickers
// that a second finger can pinch and turn, looks at a camera snapshot, and
// presses Done, which saves "Image_Save.png" for the room's photo frame. Made
// once by the room's set-up, parked off-screen between visits and reused.
// Numbered groups start at 1 (the stick groups at their first tag).
#include <vector>

#include "core/scene.h"
#include "core/types.h"

namespace tide {
class Event;
class Image;
class KeyboardListener;
class Menu;
class MenuItem;
class MenuItemImage;
class ParticleSystem;
class Ref;
class RenderTexture;
class ScrollView;
class Sprite;
class Touch;
}  // namespace tide

class FloodFill;
class MenuTouchDown;
class ParticleSetup;

class phase3_paint_view : public tide::Layer {
 public:
  static phase3_paint_view* create();
  ~phase3_paint_view() override;
  bool init() override;
  void onTouchesBegan(const std::vector<tide::Touch*>& touches, tide::Event* event) override;
  void onTouchesMoved(const std::vector<tide::Touch*>& touches, tide::Event* event) override;
  void onTouchesEnded(const std::vector<tide::Touch*>& touches, tide::Event* event) override;
  virtual void onKeyReleased(int keyCode, tide::Event* event);

  // ---- opening, closing, reuse ----------------------------------------------------------
  void reuse();
  void close_Action(tide::Ref* sender = nullptr);

  // ---- the chooser -------------------------------------------------------------------------
  void open_the_paint_view();
  void PhotoSelectParticle(float dt = 0);

  // ---- tools and palettes ----------------------------------------------------------------
  void menu_Action(tide::Ref* sender);
  void menu_Action_scrolling_move(tide::Ref* sender);
  void phaint_flood_algorithm(tide::Ref* sender);
  void paint_color_choise(tide::Ref* sender);
  void reused_photo();
  void delet_btn(float dt = 0);
  void phot_other_work(tide::Ref* sender);

  // The camera's and Done's snapshot: the colouring surface and the stickers
  // drawn on black and saved as "Image_Save.png" (lastSaveOk says whether).
  void takeSnapshot();

  // ---- stickers ------------------------------------------------------------------------------
  void clip_art_crater(tide::Ref* sender);
  void clip_art_partical();

  // ---- members --------------------------------------------------------------------------------
  tide::Image* save_image = nullptr;  // owned
  ParticleSetup* particle_setup = nullptr;
  tide::Layer* view_layer = nullptr;
  tide::Sprite* popup_frame = nullptr;
  tide::Sprite* popup_bg = nullptr;
  tide::Sprite* paint_panel = nullptr;
  tide::Sprite* pic_thumb[13] = {};
  tide::MenuItemImage* left_btn = nullptr;
  tide::MenuItemImage* right_btn = nullptr;
  tide::MenuItemImage* brush_btn = nullptr;
  tide::MenuItemImage* color_btn = nullptr;
  tide::MenuItemImage* emoji_btn = nullptr;
  tide::MenuItemImage* camera_btn = nullptr;
  tide::MenuItemImage* erase_btn = nullptr;
  tide::MenuItemImage* done_btn = nullptr;
  tide::Menu* tool_menu = nullptr;
  tide::Menu* left_menu = nullptr;
  tide::Menu* right_menu = nullptr;
  tide::MenuItemImage* close_btn = nullptr;
  tide::Menu* close_menu = nullptr;
  bool preview_open = false;
  bool clip_art_held = false;
  tide::ParticleSystem* clip_art_particle = nullptr;
  tide::Layer* clip_art_layer = nullptr;
  tide::ScrollView* clip_art_scroll = nullptr;
  std::vector<tide::MenuItem*> clip_art_list;
  tide::MenuItemImage* clip_art_btn[16] = {};
  MenuTouchDown* clip_art_menu = nullptr;
  int color_slid = 0;
  tide::MenuItemImage* panel_right_btn = nullptr;
  tide::MenuItemImage* panel_left_btn = nullptr;
  tide::Menu* panel_right_menu = nullptr;
  tide::Menu* panel_left_menu = nullptr;
  int clip_art_page = 0;
  bool clip_art_panel_on = false, brush_panel_on = false, color_panel_on = false;
  tide::Layer* brush_layer = nullptr;
  tide::ScrollView* brush_scroll = nullptr;
  std::vector<tide::MenuItem*> brush_list;
  tide::MenuItemImage* brush_stick[12] = {};
  tide::Sprite* brush_gray[12] = {};
  MenuTouchDown* brush_menu = nullptr;
  int brush_page = 0;
  FloodFill* flood_fill = nullptr;
  tide::Layer* color_layer = nullptr;
  tide::MenuItemImage* color_stick[11] = {};
  tide::Sprite* color_gray[11] = {};
  tide::ScrollView* color_scroll = nullptr;
  std::vector<tide::MenuItem*> color_list;
  MenuTouchDown* color_menu = nullptr;
  int color_page = 0;
  int photo_page = 0;
  int photo_no = 0;
  tide::Vec2 touch_point;
  tide::Sprite* clip_art = nullptr;
  int clip_art_tag = 0;
  int select_tag = 0;
  int drag_tag = 0;
  int touch_mode = 0;
  tide::MenuItemImage* camera_bg_btn = nullptr;
  tide::Menu* camera_menu = nullptr;
  tide::MenuItemImage* preview_close_btn = nullptr;
  tide::RenderTexture* render_texture = nullptr;  // owned
  tide::Sprite* photo_preview = nullptr;
  tide::KeyboardListener* key_listener = nullptr;
  int brush_big = 0;

  // The result of the last snapshot's save (true when the file was written).
  bool lastSaveOk = false;

 private:
  enum class Palette { Fill, Brush, Stickers };
  // Thumbnails back in the page-1 layout (others x 100).
  void thumbsToFirstPage();
  // Thumbnails of `page` in their slots, the others parked (x 10).
  void showChooserPage(int page);
  void buildToolBar();
  void buildPaletteArrows();
  // A new container and window for `which` on the panel, built and slid in.
  void newPalette(Palette which);
  // The palette's items into its container and window; the container starts at
  // (-1000, 0).
  void fillPalette(Palette which);
  void fillStickerPalette();
  void emptyBuiltPalettes();
  void parkPaletteContainers();
  void paletteButton(Palette which, tide::MenuItemImage* button);
  void pressPulse(tide::Node* n);
  void removeToolBar();
  // Every sticker (tags clip_art_tag down to 2) removed; the held tags cleared.
  void removeStickers();
  // The sticker with `tag`, or null.
  tide::Sprite* sticker(int tag) const;
  void openPreview();
  void releaseSnapshot();
  void freshParticleSetup();
  // What close and reuse share: the texture cache emptied, the page reset.
  void resetVisit();
  void grabSticker();
  void pinch(const std::vector<tide::Touch*>& touches, bool moved);
  void dragSticker();
};
