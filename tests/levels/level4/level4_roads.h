#pragma once
// Each of level 4's items given to the child the way a child would, for the
// tests and the benchmark alike. `Self` has down, move, up, tap, drag (down,
// two moves, up), tapNode (a tap at a node's centre), advance(seconds) and the
// running `level`.
#include "core/types.h"
#include "input/menu.h"
#include "levels/level4/phase4.h"
#include "gfx/scroll_view.h"
#include "toolkit/menu_touch_down.h"

namespace l4test {

template <class Self>
class Level4Roads {
 public:
  // The finger that brings a copy (drawn 50 above it) onto point p.
  static tide::Vec2 fingerFor(tide::Vec2 p) { return tide::Vec2(p.x, p.y - 50); }
  static tide::Vec2 home(int tool) { return Phase4::home(tool); }
  static tide::Vec2 arrowAt(int k) {
    static const tide::Vec2 at[14] = {{},         {500, 402}, {502, 686}, {626, 385}, {521, 419},
                                      {299, 365}, {500, 402}, {521, 419}, {412, 509}, {500, 588},
                                      {499, 214}, {500, 402}, {410, 422}, {776, 497}};
    return at[k];
  }
  // One-drop items (flippers, bucket, basketball, mask, cap, towel).
  void giveItem(int tool) { self().drag(home(tool), fingerFor(arrowAt(tool))); }
  void pressDone() { self().tapNode(self().level->btnPanelDone); }
  // Design k where the panel shows it: paged right first while it lies
  // outside the window.
  void pickDesign(int k) {
    const tide::Node* design = self().level->btnDesign[k];
    const tide::Size s = design->getContentSize();
    for (int i = 0; i < 2; ++i) {
      if (tide::insideClippingWindows(design, design->convertToWorldSpace(tide::Vec2(s.width / 2, s.height / 2))))
        break;
      self().tapNode(self().level->btnPanelRight);
      self().advance(0.6);
    }
    self().tapNode(design);
  }
  // The cap (or towel) dropped on the child, its panel in, then done.
  void giveWithPanel(int tool, int design = 0) {
    giveItem(tool);
    self().advance(1.5);
    if (design) {
      pickDesign(design);
      self().advance(1.2);
    }
    pressDone();
  }
  // The sun spray rubbed over the child until the cream is full, then let go.
  void giveSpray() {
    self().down(home(4));
    for (int k = 0; k < 53; ++k) self().move(tide::Vec2(480 + (k % 2) * 20, 350));
    self().up(tide::Vec2(500, 350));
    self().advance(3.2);
  }
  // The gun under the tap, the water on and off, then the filled gun to the child.
  void giveGun() {
    giveItem(5);
    self().tap(tide::Vec2(269, 434));
    self().advance(1);
    self().tap(tide::Vec2(269, 434));
    self().drag(tide::Vec2(327, 337), fingerFor(arrowAt(12)));
  }
  // A tube to the nozzle, held there until it is blown up, then to the child.
  void giveTube(int tool) {
    self().down(home(tool));
    self().move(tide::Vec2(600, 450));
    self().move(fingerFor(arrowAt(13)));
    self().advance(2.8);
    self().move(tide::Vec2(520, 380));
    self().move(fingerFor(arrowAt(tool)));
    self().up(fingerFor(arrowAt(tool)));
  }
  // Gives every wanted item, one after another.
  void giveAll() {
    for (int i = 1; i <= self().level->toolCount; ++i) {
      const int tool = self().level->rand_ValStore[i];
      if (tool == 2 || tool == 8)
        giveWithPanel(tool);
      else if (tool == 4)
        giveSpray();
      else if (tool == 5)
        giveGun();
      else if (tool == 1 || tool == 6 || tool == 11)
        giveTube(tool);
      else
        giveItem(tool);
      self().advance(1.2);
    }
  }

 private:
  Self& self() { return static_cast<Self&>(*this); }
};

}  // namespace l4test
