#include "levels/level3/popup_steps.h"

#include "app/globals.h"
#include "audio/audio_engine.h"
#include "core/director.h"
#include "core/log.h"
#include "actions/actions.h"
#include "input/dispatcher.h"
#include "input/listener.h"
#include "screens/level_screen.h"
#include "toolkit/transition_round_fade.h"

namespace popup {

using namespace tide;

KeyboardListener* listenToBackKey(Node* popup, std::function<void(int, Event*)> onRelease) {
  KeyboardListener* k = KeyboardListener::create();
  k->onKeyReleased = std::move(onRelease);
  Director::get().dispatcher().addEventListenerWithSceneGraphPriority(k, popup);
  return k;
}

void leaveOnBackKey(int keyCode, Node* popup) {
  if (keyCode != 6) return;
  // The room's own handler hears the same press; only while its key is on.
  auto* room = dynamic_cast<Layer*>(popup->getParent());
  if (!room || !room->isKeypadEnabled()) return;
  AudioEngine::get().stopAllEffects();
  isPopupopen = false;
  Director::get().replaceScene(TransitionRoundFade::create(1, LevelScreen::scene()));
}

Layer* popIn(Node* popup, float seconds) {
  Layer* l = Layer::create();
  popup->addChild(l, 0);
  l->setScale(0);
  l->runAction(ScaleTo::create(seconds, 1));
  return l;
}

Menu* closeButton(Node* parent, const MenuItem::Callback& cb, MenuItemImage** item) {
  MenuItemImage* it = MenuItemImage::create("phase3_close.png", "phase3_close.png", cb);
  it->setTag(501);
  Menu* m = Menu::create({it});
  m->setPosition(867, 646);
  parent->addChild(m);
  *item = it;
  return m;
}

TouchOneByOneListener* claimEveryTouch(Layer* popup) {
  auto* l = TouchOneByOneListener::create();
  l->setSwallowTouches(true);
  l->onTouchBegan = [popup](Touch* t, Event* e) { return popup->onTouchBegan(t, e); };
  l->onTouchMoved = [popup](Touch* t, Event* e) { popup->onTouchMoved(t, e); };
  l->onTouchEnded = [popup](Touch* t, Event* e) { popup->onTouchEnded(t, e); };
  Director::get().dispatcher().addEventListenerWithSceneGraphPriority(l, popup);
  return l;
}

void stopClaiming(TouchOneByOneListener*& listener) {
  if (!listener) return;
  Director::get().dispatcher().removeEventListener(listener);
  listener = nullptr;
}

void logTouch(Vec2 p) { log("phase3", "ccp(POSX*%2.0f,POSY*%2.0f)", p.x, p.y); }

}  // namespace popup
