#pragma once
// One-call entrance, exit, pop, shake and jelly animations for a sprite, a menu
// item or a whole menu, chosen by ActionEffects. Positions are taken when the
// call is made; only Shake stops what the node was doing.
namespace tide {
class Menu;
class MenuItem;
class Sprite;
}  // namespace tide

enum ActionEffects {
  EnterFromTop = 0,
  EnterFromBottom = 1,
  EnterFromLeft = 2,
  EnterFromRight = 3,
  ExitToTop = 4,
  ExitToBottom = 5,
  ExitToLeft = 6,
  ExitToRight = 7,
  PopShrink = 8,
  PopGrow = 9,
  Shake = 10,
  Jelly = 11,
};

class EntryEffects {
 public:
  EntryEffects() = delete;

  // Durations and delays in seconds. A value outside the enumeration does nothing.
  static void EntryAction(tide::Sprite* node, float duration, float delay, ActionEffects effect);
  static void EntryAction(tide::Sprite* node, float duration, ActionEffects effect);
  static void EntryAction(tide::Sprite* node, ActionEffects effect);
  static void EntryAction(tide::MenuItem* node, float duration, float delay, ActionEffects effect);
  static void EntryAction(tide::MenuItem* node, float duration, ActionEffects effect);
  static void EntryAction(tide::MenuItem* node, ActionEffects effect);
  static void EntryAction(tide::Menu* node, float duration, float delay, ActionEffects effect);
  static void EntryAction(tide::Menu* node, float duration, ActionEffects effect);
  static void EntryAction(tide::Menu* node, ActionEffects effect);
};
