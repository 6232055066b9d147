// Level 3's paint popup: the stickers (a new one from the palette, the grab, the
// one-finger drag with its clamps, the two-finger pinch and turn) and the fill tap.
#include <cmath>
#include <string>

#include "actions/actions.h"
#include "app/globals.h"
#include "bridge/demo_class.h"
#include "core/director.h"
#include "gfx/particles.h"
#include "gfx/sprite.h"
#include "input/menu.h"
#include "input/touch.h"
#include "levels/level3/level3_globals.h"
#include "levels/level3/paint_view_layout.h"
#include "levels/level3/phase3_paint_view.h"
#include "toolkit/flood_fill.h"
#include "toolkit/level_kit.h"
#include "toolkit/scene_build.h"
#include "toolkit/touch_layer.h"

using namespace tide;
using namespace pv;

namespace {

// A touch point in scene space, less the phone offset.
Vec2 scenePoint(Vec2 p) {
  if (isIphone5) p.x -= 44;
  return p;
}

// Minus the angle of the line a -> b, in degrees, with the game's 3.14.
float turnOf(Vec2 a, Vec2 b) {
  // With a at (0, 0) and b at (100, 100) this gives about -45; with b straight above a, about -90.
  return -static_cast<float>(std::atan2(b.y - a.y, b.x - a.x) * 180 / 3.14);
}

Vec2 midpoint(Vec2 a, Vec2 b) { return Vec2((a.x + b.x) / 2, (a.y + b.y) / 2); }

float distance(Vec2 a, Vec2 b) { return std::hypot(b.x - a.x, b.y - a.y); }

// The drag's clamps, first matching rule wins.
Vec2 clamped(Vec2 p) {
  // Corners must be tested before edges, because an edge rule corrects one coordinate only. The
  // point (150, 700) becomes (200, 600); with the left edge first it would stay at y 700.
  if (p.x <= kStickerMinX && p.y >= kStickerMaxY) return {kStickerMinX, kStickerMaxY};
  if (p.x <= kStickerMinX && p.y <= kStickerMinY + 1) return {kStickerMinX, kStickerMinY + 1};
  if (p.x >= kStickerMaxX && p.y >= kStickerMaxY) return {kStickerMaxX, kStickerMaxY};
  if (p.x >= kStickerMaxX && p.y <= kStickerMinY) return {kStickerMaxX, kStickerMinY};
  if (p.x <= kStickerMinX) return {kStickerMinX, p.y};
  if (p.x >= kStickerMaxX) return {kStickerMaxX, p.y};
  if (p.y >= kStickerMaxY) return {p.x, kStickerMaxY};
  if (p.y <= kStickerMinY) return {p.x, kStickerMinY};
  return p;
}

}  // namespace

// Tags below 2 are not stickers, and a child that is not a Sprite also gives null, so callers have
// to check the result.
Sprite* phase3_paint_view::sticker(int tag) const {
  return tag >= 2 ? dynamic_cast<Sprite*>(getChildByTag(tag)) : nullptr;
}

// clip_art_tag is not wound back, so stickers added later get new tags and never reuse one of
// those removed.
void phase3_paint_view::removeStickers() {
  for (int tag = clip_art_tag; tag >= 2; --tag)
    if (Node* s = getChildByTag(tag)) s->removeFromParent();
  // A finger still holding a removed sticker must find nothing on its next move.
  select_tag = drag_tag = 0;
  clip_art = nullptr;
}

// The palette tag picks both the button and the picture: tag 12 loads pahse_3_clipart012.png. The
// new sticker takes the current clip_art_tag, which then moves on, so each has its own tag for the
// lookups.
void phase3_paint_view::clip_art_crater(Ref* sender) {
  const int t = static_cast<Node*>(sender)->getTag();
  pressPulse(clip_art_btn[t]);
  levelkit::playClip("tap button.mp3");
  clip_art =
      levelkit::addSprite(this, levelkit::numbered("pahse_3_clipart0%d.png", t), kNewSticker, 30);
  clip_art->setTag(clip_art_tag);
  ++clip_art_tag;
  clip_art_partical();
}

void phase3_paint_view::clip_art_partical() {
  levelkit::playClip("PARTICLE.mp3");
  clip_art_particle = ParticleSystem::create("Tool_Completion_Particle.plist");
  if (!clip_art_particle) return;
  clip_art_particle->setPosition(kNewSticker);
  addChild(clip_art_particle, 50);
}

// ---- touches -------------------------------------------------------------------------------

void phase3_paint_view::onTouchesBegan(const std::vector<Touch*>& touches, Event*) {
  if (touches.empty()) return;
  touch_point = touchInNode(this, touches[0]);
  // All twelve thumbnails are tested without regard to the page shown, so those not on offer must
  // be kept out of a finger's reach. The first hit wins.
  for (int n = 1; n <= 12; ++n) {
    if (!pic_thumb[n]->getBoundingBox().containsPoint(touch_point)) continue;
    photo_no = n;
    open_the_paint_view();
    break;
  }
  // Applies when a sticker is already selected and both fingers arrive in one event; the sticker
  // jumps between them at once.
  if (select_tag != 0 && touches.size() == 2 && sticker(select_tag)) {
    touch_mode = 2;
    const Vec2 a = scenePoint(touches[0]->getLocation());
    const Vec2 b = scenePoint(touches[1]->getLocation());
    Sprite* s = sticker(select_tag);
    s->setPosition(midpoint(a, b));
    s->setRotation(turnOf(a, b));
  }
  grabSticker();
}

void phase3_paint_view::grabSticker() {
  if (clip_art_tag <= 0) return;
  // Goes from the highest tag down, so where stickers overlap the newest one is taken.
  for (int tag = clip_art_tag; tag >= 2; --tag) {
    Sprite* s = sticker(tag);
    if (!s || !s->getBoundingBox().containsPoint(touch_point)) continue;
    // The bounding box of a turned sticker is larger than its picture, so a second test uses the
    // unturned size around its position. A 100 by 50 sticker turned 45 degrees has a box about 106
    // high, yet a touch 50 above its centre is refused.
    const Size size = s->getContentSize();
    const float w = size.width * s->getScaleX(), h = size.height * s->getScaleY();
    const Rect upright(s->getPositionX() - w / 2, s->getPositionY() - h / 2, w, h);
    if (!upright.containsPoint(touch_point)) continue;
    // While a sticker is held the brush cursor is hidden, painting is off and a second finger is
    // accepted for the pinch; onTouchesEnded switches these back.
    if (flood_fill) flood_fill->brushCursor->setVisible(false);
    demoClass::setMultiTouchOn(true);
    rand_texture_work = false;
    drag_tag = select_tag = tag;
    clip_art_held = true;
    s->setLocalZOrder(35);
    return;
  }
}

void phase3_paint_view::onTouchesMoved(const std::vector<Touch*>& touches, Event*) {
  if (touches.empty()) return;
  touch_point = touchInNode(this, touches[0]);
  // The lookup is repeated on each move because the sticker may have been removed while the finger
  // was down.
  if (select_tag == 0 || touches.size() >= 3 || !sticker(select_tag)) return;
  if (touches.size() == 2) {
    pinch(touches, true);
    return;
  }
  dragSticker();
}

void phase3_paint_view::pinch(const std::vector<Touch*>& touches, bool) {
  touch_mode = 2;
  const Vec2 a = scenePoint(touches[0]->getLocation());
  const Vec2 b = scenePoint(touches[1]->getLocation());
  const Vec2 pa = scenePoint(touches[0]->getPreviousLocation());
  const Vec2 pb = scenePoint(touches[1]->getPreviousLocation());
  const float d = distance(a, b), p = distance(pa, pb);
  // The scale follows the change in finger distance: from 100 to 120, scale 1 becomes 1.2, while
  // 1.4 would give 1.68 and is held at 1.5. Fingers almost touching give factor 0, which avoids a
  // division by almost zero and ends at the minimum of 0.6.
  const float factor = d <= 0.2f || p <= 0.2f ? 0 : d / p;
  Sprite* s = sticker(select_tag);
  float scale = s->getScaleX() * factor;
  if (scale < kStickerMinScale) scale = kStickerMinScale;
  if (scale > kStickerMaxScale) scale = kStickerMaxScale;
  s->setScale(scale);
  s->setRotation(turnOf(a, b));
  // With the first finger below this height the sticker still scales and turns but stays where it
  // is.
  if (touch_point.y >= kPinchMinY * POSY()) s->setPosition(midpoint(a, b));
}

void phase3_paint_view::dragSticker() {
  // A pinch sets touch_mode to 2, so a finger left on the screen does not drag the sticker until
  // onTouchesEnded sets it back to 1.
  if (touch_mode != 1 || touch_point.y < 20) return;
  Sprite* s = sticker(select_tag);
  s->setPosition(touch_point);
  // grabSticker sets drag_tag together with select_tag, so a grabbed sticker ends up at the
  // clamped point and not at the raw one.
  if (drag_tag > 0) s->setPosition(clamped(touch_point));
}

void phase3_paint_view::onTouchesEnded(const std::vector<Touch*>& touches, Event*) {
  if (touches.empty()) return;
  touch_point = touchInNode(this, touches[0]);
  // The end of any touch drops the selection, so the sticker has to be grabbed again before it can
  // move.
  select_tag = drag_tag = 0;
  touch_mode = 1;
  if (clip_art_held) {
    if (flood_fill) flood_fill->brushCursor->setVisible(true);
    rand_texture_work = true;
    demoClass::setMultiTouchOn(false);
  }
  // A fill happens on release, inside x 202 to 804 and y 288 to 674, and needs both flags:
  // flood_fil for the tool and flod_fill_problem for the open picture. A release at (500, 250)
  // fills nothing.
  if (kFillArea.containsPoint(touch_point) && flood_fil && flod_fill_problem && flood_fill)
    flood_fill->Touch_Action();
}
