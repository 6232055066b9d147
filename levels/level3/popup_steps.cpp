#include "levels/level3/popup_steps.h"

#include "actions/actions.h"
#include "app/globals.h"
#include "core/director.h"
#include "core/log.h"
#include "input/dispatcher.h"
#include "input/listener.h"
#include "levels/phase_layer.h"

namespace popup {

using namespace tide;

void leaveOnBackKey(int keyCode, Node* popup, const char* who) {
  // Only while the room's back key is on; the room hears the same press, and
  // the one scene change is whichever asks first.
  auto* room = dynamic_cast<Layer*>(popup->getParent());
  if (!room) return;
  if (keyCode == kKeyBack && room->isKeypadEnabled()) isPopupopen = false;
  levels::leaveOnBackKey(room, keyCode, who);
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
