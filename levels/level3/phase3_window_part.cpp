// Level 3's window-glass puzzle popup.
#include "levels/level3/phase3_window_part.h"

#include "actions/actions.h"
#include "app/globals.h"
#include "audio/audio_engine.h"
#include "bridge/google_analytics.h"
#include "core/director.h"
#include "core/log.h"
#include "gfx/particles.h"
#include "gfx/sprite.h"
#include "input/dispatcher.h"
#include "input/listener.h"
#include "input/menu.h"
#include "levels/level3/phase3.h"
#include "levels/level3/popup_steps.h"
#include "levels/phase_layer.h"
#include "toolkit/level_kit.h"
#include "toolkit/scene_build.h"
#include "toolkit/touch_layer.h"

using namespace tide;

namespace {

// Piece 1..6: its home on the tray and its opening in the window.
const Vec2 kHome[7] = {{}, {246, 184}, {475, 175}, {717, 178}, {355, 175}, {608, 178}, {780, 177}};
const Vec2 kOpening[7] = {{},         {357, 520}, {375, 370}, {260, 475},
                          {719, 492}, {667, 373}, {607, 471}};

std::string piecePicture(int piece) {
  return levelkit::numbered(
      piece <= 3 ? "phase_3_leftpart0%d.png" : "phase_3_window_rightpart0%d.png",
      piece <= 3 ? piece : piece - 3);
}

std::string trayPicture(int piece) {
  return levelkit::numbered(
      piece <= 3 ? "window__panal_left_part0%d.png" : "window_panel_right_part0%d.png",
      piece <= 3 ? piece : piece - 3);
}

}  // namespace

phase3_window_part* phase3_window_part::create() {
  return tide::makeAutoreleased<phase3_window_part>();
}

Sprite* phase3_window_part::fitted(int piece) const {
  return piece <= 3 ? fit_left[piece] : fit_right[piece - 3];
}
Sprite* phase3_window_part::dragged(int piece) const {
  return piece <= 3 ? drag_left[piece] : drag_right[piece - 3];
}
Sprite* phase3_window_part::trayIcon(int piece) const {
  return piece <= 3 ? panel_left[piece] : panel_right[piece - 3];
}

bool phase3_window_part::init() {
  if (!Layer::init()) return false;
  key_listener = levels::listenToBackKey(this);
  GoogleAnalytics::sendScreen("brightvilla_phase3_window_part");
  touch_state = 1;
  view_layer = popup::popIn(this, 0.5f);

  popup_bg = levelkit::addSprite(view_layer, "bg-ipad.png", Vec2(256, 192));
  popup_bg->setScale(5, 5);
  popup_frame = levelkit::addSprite(view_layer, "phase_3_window_popup.png", Vec2(512, 384));
  for (int k = 1; k <= 6; ++k) {
    Sprite* s = levelkit::addSprite(view_layer, piecePicture(k), kOpening[k], 2);
    s->setScale(0.5f);
    s->setVisible(false);
    (k <= 3 ? fit_left[k] : fit_right[k - 3]) = s;
  }
  for (int k = 1; k <= 6; ++k) {
    Sprite* s = levelkit::addSprite(view_layer, piecePicture(k), kHome[k], 2);
    s->setVisible(false);
    (k <= 3 ? drag_left[k] : drag_right[k - 3]) = s;
  }
  glass_panel = levelkit::addSprite(view_layer, "phase2_panel.png", Vec2(507, 180));
  glass_panel->setScale(1, 1);
  for (int k = 1; k <= 6; ++k)
    (k <= 3 ? panel_left[k] : panel_right[k - 3]) =
        levelkit::addSprite(view_layer, trayPicture(k), kHome[k], 2);
  close_menu = popup::closeButton(
      view_layer, [this](Ref*) { close_Action(); }, &close_btn);

  schedule(TIDE_TIMER(phase3_window_part::puzzal_compet), 2);
  touchListener_ = popup::claimEveryTouch(this);
  return true;
}

int phase3_window_part::heldPiece() const {
  for (int k = 1; k <= 6; ++k)
    if (piece_held[k] == 1) return k;
  return 0;
}

bool phase3_window_part::onTouchBegan(Touch* touch, Event*) {
  touch_point = touchInNode(this, touch);
  if (touch_state != 1) return true;
  for (int k = 1; k <= 6; ++k) {
    if (piece_placed[k] || !trayIcon(k)->getBoundingBox().containsPoint(touch_point)) continue;
    levelkit::playClip("tap button.mp3");
    touch_state = 2;
    piece_held[k] = 1;
    dragged(k)->setVisible(true);
    trayIcon(k)->setVisible(false);
    break;
  }
  return true;
}

void phase3_window_part::onTouchMoved(Touch* touch, Event*) {
  touch_point = touchInNode(this, touch);
  const int k = heldPiece();
  if (!k) return;
  dragged(k)->setLocalZOrder(10);
  dragged(k)->setPosition(touch_point.x, touch_point.y + 30);
  if (dragged(k)->getBoundingBox().intersectsRect(fitted(k)->getBoundingBox())) fit(k);
}

void phase3_window_part::fit(int k) {
  levelkit::playClip("glass part put in window.mp3");
  phase_tool_particl();
  if (glass_particle) glass_particle->setPosition(kOpening[k]);
  piece_held[k] = 0;
  touch_state = 1;
  piece_placed[k] = true;
  fitted(k)->setVisible(true);
  dragged(k)->setScale(0);
  fitted(k)->setScale(1);
  fitted(k)->runAction(JumpBy::create(0.5, Vec2(0, 0), 10, 1));
}

void phase3_window_part::phase_tool_particl() {
  levelkit::playClip("PARTICLE.mp3");
  glass_particle = ParticleSystem::create("Tool_Completion_Particle.plist");
  if (!glass_particle) return;
  glass_particle->setScale(1);
  addChild(glass_particle, 30);
}

void phase3_window_part::onTouchEnded(Touch* touch, Event*) {
  touch_point = touchInNode(this, touch);
  if (const int k = heldPiece()) {
    trayIcon(k)->setPosition(kHome[k]);
    trayIcon(k)->setVisible(true);
    piece_held[k] = 0;
    touch_state = 1;
    dragged(k)->setVisible(false);
    dragged(k)->setPosition(kHome[k]);
  }
  popup::logTouch(touch_point);
}

void phase3_window_part::puzzal_compet(float) {
  for (int k = 1; k <= 6; ++k)
    if (!piece_placed[k]) return;
  if (auto* room = dynamic_cast<Phase3*>(getParent())) {
    room->phase3_TouchOn();
    room->Window_RepairAction();
  }
  removeSelf();
}

void phase3_window_part::close_Action() {
  isPopupopen = false;
  if (auto* room = dynamic_cast<Phase3*>(getParent())) room->phase3_TouchOn();
  levelkit::playClip("Other button.mp3");
  if (closing_) return;  // a second press while shrinking repeats only the above
  closing_ = true;
  popup::stopClaiming(touchListener_);
  view_layer->runAction(
      Sequence::create({ScaleBy::create(0.5, 0), CallFunc::create([this] { removeSelf(); })}));
}

void phase3_window_part::removeSelf() {
  if (auto* room = dynamic_cast<Phase3*>(getParent()))
    if (room->windowPopup == this) room->windowPopup = nullptr;
  if (getParent()) removeFromParent();
}

void phase3_window_part::onKeyReleased(int keyCode, Event*) {
  popup::leaveOnBackKey(keyCode, this, "phase3_window_part");
}
