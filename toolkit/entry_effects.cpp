/*
 * Plays a ready-made effect on a node by running actions on it. The public overloads fill in a
 * missing duration or delay with 0 and hand the node to one shared function, which reads the
 * node's position and the window size once and then builds the moves or scalings of the chosen
 * effect. Entrances end at the position read; exits aim one window width or height away from it.
 */
#include "toolkit/entry_effects.h"

#include <vector>

#include "actions/actions.h"
#include "app/globals.h"
#include "core/director.h"
#include "core/log.h"
#include "gfx/sprite.h"
#include "input/menu.h"

using namespace tide;

namespace {

// The shake's sixteen steps, as offsets in design units from where the node was.
// Step 4's y offset is replaced by H / 1024.
constexpr Vec2 kShakeSteps[16] = {
    {3, 3},  {0, -4}, {-5, 0}, {3, 0},  {3, 3},  {0, -5}, {-5, 0}, {3, 3},
    {0, -4}, {-5, 0}, {3, 3},  {3, 3},  {0, -4}, {-5, 0}, {3, 3},  {0, 0},
};
// Sixteen steps of this length make a shake last 0.48 s after its delay, whatever duration is
// passed.
constexpr double kShakeStep = 0.03;

void entryAction(Node* node, float duration, float delay, ActionEffects effect) {
  if (!node) {
    log("EntryEffects", "effect %d on a null node ignored", int(effect));
    return;
  }
  const Size win = Director::get().getWinSize();
  const float W = win.width, H = win.height;
  const float u = DesignMean();
  const Vec2 at = node->getPosition();
  const float x = at.x, y = at.y;

  auto enter = [&](Vec2 from, bool bounce) {
    // The node jumps to its start at once, before the delay, so it waits outside its place. With W
    // = 1024 and x = 300, EnterFromLeft starts it at -724.
    node->setPosition(from);
    Action* move = MoveTo::create(duration, at);
    move = bounce ? static_cast<Action*>(EaseBounceOut::create(move))
                  : static_cast<Action*>(EaseBackOut::create(move));
    node->runAction(Sequence::create({DelayTime::create(delay), move}));
  };
  auto exit = [&](Vec2 to) {
    node->runAction(
        Sequence::create({DelayTime::create(delay), EaseBackIn::create(MoveTo::create(duration, to))}));
  };
  auto pop = [&](float factor) {
    // Both scalings aim at multiples of the design scale, so the node ends at u and not at a scale
    // it had before.
    node->runAction(Sequence::create({DelayTime::create(delay),
                                      ScaleTo::create(duration, factor * u),
                                      ScaleTo::create(duration, u)}));
  };

  switch (effect) {
    case EnterFromTop: enter(Vec2(x, y + H), false); break;
    case EnterFromBottom: enter(Vec2(x, y - H), false); break;
    case EnterFromLeft: enter(Vec2(x - W, y), false); break;
    case EnterFromRight: enter(Vec2(x + W, y), true); break;
    case ExitToTop: exit(Vec2(x, y + H)); break;
    case ExitToBottom: exit(Vec2(x, y - H)); break;
    case ExitToLeft: exit(Vec2(x - W, y)); break;
    case ExitToRight: exit(Vec2(x + W, y)); break;
    case PopShrink: pop(0.8f); break;
    case PopGrow: pop(1.1f); break;
    case Shake: {
      // Other moves would fight the steps for the position. The steps still centre on x and y read
      // above, the point a moving node had reached at the call.
      node->stopAllActions();
      const float sx = POSX(), sy = POSY();
      std::vector<Action*> steps{DelayTime::create(delay)};
      for (int i = 0; i < 16; ++i) {
        float ox = kShakeSteps[i].x * sx;
        float oy = i == 3 ? H / 1024 : kShakeSteps[i].y * sy;
        // Each target is measured from the starting point and not from the previous step, so the
        // offsets do not pile up, and the last one, (0, 0), puts the node back.
        steps.push_back(MoveTo::create(kShakeStep, Vec2(x + ox, y + oy)));
      }
      node->runAction(Sequence::create(steps));
      break;
    }
    case Jelly:
      // Five scalings of `duration` each, so 0.2 gives a wobble of 1 s that ends at the design
      // scale u.
      node->runAction(Sequence::create(
          {ScaleTo::create(duration, 1.2f * u, u), ScaleTo::create(duration, u, 1.2f * u),
           ScaleTo::create(duration, 1.2f * u, u), ScaleTo::create(duration, u, 1.2f * u),
           ScaleTo::create(duration, u)}));
      break;
  }
}

}  // namespace

void EntryEffects::EntryAction(Sprite* node, float duration, float delay, ActionEffects effect) {
  entryAction(node, duration, delay, effect);
}
void EntryEffects::EntryAction(Sprite* node, float duration, ActionEffects effect) {
  EntryAction(node, duration, 0, effect);
}
void EntryEffects::EntryAction(Sprite* node, ActionEffects effect) { EntryAction(node, 0, 0, effect); }

void EntryEffects::EntryAction(MenuItem* node, float duration, float delay, ActionEffects effect) {
  entryAction(node, duration, delay, effect);
}
void EntryEffects::EntryAction(MenuItem* node, float duration, ActionEffects effect) {
  EntryAction(node, duration, 0, effect);
}
void EntryEffects::EntryAction(MenuItem* node, ActionEffects effect) {
  EntryAction(node, 0, 0, effect);
}

void EntryEffects::EntryAction(Menu* node, float duration, float delay, ActionEffects effect) {
  entryAction(node, duration, delay, effect);
}
void EntryEffects::EntryAction(Menu* node, float duration, ActionEffects effect) {
  EntryAction(node, duration, 0, effect);
}
void EntryEffects::EntryAction(Menu* node, ActionEffects effect) { EntryAction(node, 0, 0, effect); }
