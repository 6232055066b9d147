#pragma once
// Ready-made attention effects (squash and stretch, jumps, pulses, a delayed
// appearance) built from engine actions and run on the node given. Scales are
// absolute targets made from the design factors, so every effect ends at an
// absolute scale (normally 1), not at the scale the node had before. None stops
// what the node is already running: effects started together are combined.
namespace tide {
class MenuItemImage;
class Sprite;
}  // namespace tide

class NodeEffects {
 public:
  NodeEffects() = delete;

  // (step t, delay d): delay; (1.2, 0.9); (0.85, 1); a 25-high jump over 2t; (1, 1).
  static void BouncingJelly(tide::Sprite* node, float step, float delay);
  static void BouncingJelly_Square(tide::Sprite* node, float step, float delay);
  static void BouncingJelly_Circle(tide::Sprite* node, float step, float delay);
  // (settle-back b, squash s): squash to 0.4 high over s, back-out settle over b.
  static void SmartJelly(tide::Sprite* node, float back, float squash);
  static void SmartJelly_Square(tide::Sprite* node, float back, float squash);
  static void SmartJelly_Circle(tide::Sprite* node, float back, float squash);
  // (step t): five wobble steps of t each.
  static void SimpleJelly(tide::Sprite* node, float step, float unused);
  static void ShakingJelly(tide::Sprite* node, float step, float unused);
  static void ShakingJelly_Square(tide::Sprite* node, float step, float unused);
  // (settle-back b, stretch s): stretch to 1.4 high over s, back-out settle over b.
  static void ShakingJelly_Square_inner(tide::MenuItemImage* node, float back, float stretch);
  static void ShakingJelly_Square_menu(tide::MenuItemImage* node, float back, float stretch);
  static void ShakingJelly_Circle(tide::Sprite* node, float step, float unused);
  static void ShakingJelly_Circle_Inner(tide::MenuItemImage* node, float step, float unused);
  // Repeated for ever, each cycle starting with the delay.
  static void Jumping_Circle(tide::Sprite* node, float step, float delay);
  static void Indication_Square(tide::Sprite* node, float step, float delay);
  static void Indication_Square1(tide::Sprite* node, float step, float delay);
  static void Indication_Circle(tide::Sprite* node, float step, float delay);
  // Shows the node after the delay.
  static void Visible_Effect(tide::Sprite* node, float unused, float delay);
  // A grid effect needs a grid node; a plain sprite is left alone (logged).
  static void Shaky(tide::Sprite* node, float duration, float unused);
};
