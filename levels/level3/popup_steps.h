#pragma once
// Steps the three level-3 popups share: the back key, the inner layer that
// pops in, the close button, the modal touch listener and its release.
#include "core/types.h"
#include "input/menu.h"

namespace tide {
class Event;
class KeyboardListener;
class Layer;
class Node;
class TouchOneByOneListener;
}  // namespace tide

namespace popup {

// The popups' back key: with the room's (the popup's parent's) back key on,
// the popup flag is cleared, the effects stop and the level screen comes
// through a 1 s round fade.
void leaveOnBackKey(int keyCode, tide::Node* popup, const char* who);
// The inner layer, added to `popup` at scale 0 and scaled to 1 in `seconds`.
tide::Layer* popIn(tide::Node* popup, float seconds);
// The close button (tag 501) alone in its menu at (867, 646) on `parent`.
tide::Menu* closeButton(tide::Node* parent, const tide::MenuItem::Callback& cb,
                        tide::MenuItemImage** item);
// A swallowing listener claiming every touch for the popup's own handlers.
tide::TouchOneByOneListener* claimEveryTouch(tide::Layer* popup);
// The popup stops claiming touches (its listener is taken off); once only.
void stopClaiming(tide::TouchOneByOneListener*& listener);
// The release's debug line.
void logTouch(tide::Vec2 p);

}  // namespace popup
