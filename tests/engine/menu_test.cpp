// Button menus: the hit test (transforms, scale 0, visibility, enabled flags), the
// waiting/tracking touch handling, image items, alignment and the support for a
// menu that registers its own listener.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "core/director.h"
#include "core/scene.h"
#include "engine/touch_harness.h"
#include "gfx/image.h"
#include "gfx/scroll_view.h"
#include "gfx/sprite.h"
#include "gfx/texture_cache.h"
#include "input/dispatcher.h"
#include "input/listener.h"
#include "input/menu.h"
#include "input/touch.h"
#include "store/files.h"

using namespace tide;

namespace {

using touchtest::Log;

// An item that reports its selection changes.
struct LogItem : MenuItem {
  // Borrowed, not owned: the log has to outlive the item. It must be set before the item is
  // selected, which make() sees to.
  Log* log = nullptr;
  std::string name;
  // The callback copies the log pointer and the name, so it does not depend on the item. The
  // result is autoreleased: a caller that wants to keep it has to add it to a parent before the
  // pool is drained.
  static LogItem* make(Log* log, const std::string& name, Size size, bool withCallback = true) {
    auto* item = new LogItem();
    item->initWithCallback(withCallback ? Callback([log, name](Ref*) { log->push_back("act:" + name); })
                                        : Callback());
    item->log = log;
    item->name = name;
    item->setContentSize(size);
    return static_cast<LogItem*>(item->autorelease());
  }
  // The base runs first, so the entry is written once the item has handled its own change of
  // state.
  void selected() override {
    MenuItem::selected();
    log->push_back("sel:" + name);
  }
  void unselected() override {
    MenuItem::unselected();
    log->push_back("unsel:" + name);
  }
};

// Image items accept plain nodes, so an empty node with a size is enough where no picture file is
// being tested.
Node* image(float w, float h) {
  Node* n = Node::create();
  n->setContentSize({w, h});
  return n;
}

// A running scene with a claiming, non-swallowing "layer" listener under a holder
// node that carries the menu. The menu sits at (0, 0) so that menu space is
// holder space.
struct Harness : touchtest::TouchHarness {
  Node* holder = nullptr;
  Menu* menu = nullptr;

  // The layer listener sits on a node at z-order 0 and the holder at 1, so a menu is offered the
  // touch first. "layer" in the log therefore means the menu declined the touch or let it through.
  Harness() {
    Node* below = Node::create();
    scene->addChild(below, 0);
    auto* l = TouchOneByOneListener::create();
    l->onTouchBegan = [this](Touch*, Event*) {
      log.push_back("layer");
      return true;
    };
    d.dispatcher().addEventListenerWithSceneGraphPriority(l, below);
    holder = Node::create();
    scene->addChild(holder, 1);
  }

  // A new menu is placed at the window centre, so the position is set back to (0, 0) here. The
  // holder keeps the menu alive; the menu field is a plain pointer that does not.
  Menu* addMenu(std::vector<MenuItem*> items) {
    menu = Menu::createWithArray(items);
    menu->setPosition(0, 0);
    holder->addChild(menu);
    return menu;
  }
  // Queued input is delivered while a frame is stepped, so each phase gets a frame of its own. The
  // id tells fingers apart.
  void send(TouchPhase p, float x, float y, int id = 0) {
    d.dispatcher().queueTouch(p, TouchInput{id, {x, y}, {}});
    d.stepFrame();
  }
  // Press and release at the same point, with no move between them, over two frames.
  void tap(float x, float y) {
    send(TouchPhase::Began, x, y);
    send(TouchPhase::Ended, x, y);
  }
};

}  // namespace

// ---- hit test --------------------------------------------------------------------------

TEST(MenuHitTest, ItemOwnSpaceThroughTheFullWorldTransform) {
  // The item: 100 x 50 at (200, 100), anchor (0.5, 0.5): x 150..250, y 75..125.
  struct Case {
    const char* what;
    // Runs after the menu has been added, since several cases change h.menu or the holder. A null
    // setup leaves the scene as built.
    std::function<void(Harness&, MenuItem*)> setup;
    Vec2 point;
    const char* expected;  // "act" when the item is hit (and swallows), else "layer"
  };
  // With the holder at scale 2 the item is drawn at x 300..500, y 150..250, so (490, 240) maps
  // back to (245, 120) and hits, while (200, 100) maps to (100, 50) and misses. The mirrored menu
  // is 1024 wide and turns about x 512, so 150..250 becomes 774..874. A zero scale has no inverse
  // transform, so those rows make sure it counts as a miss.
  const Case cases[] = {
      {"inside", nullptr, {200, 100}, "act"},
      {"lower-left corner: edges count", nullptr, {150, 75}, "act"},
      {"upper-right corner: edges count", nullptr, {250, 125}, "act"},
      {"just outside the right edge", nullptr, {250.5f, 100}, "layer"},
      {"item at scale 0, touched at its own position",
       [](Harness&, MenuItem* i) { i->setScale(0); }, {200, 100}, "layer"},
      {"item with only x scale 0", [](Harness&, MenuItem* i) { i->setScaleX(0); }, {200, 100},
       "layer"},
      {"menu at scale 0", [](Harness& h, MenuItem*) { h.menu->setScale(0); }, {200, 100}, "layer"},
      {"ancestor at scale 0", [](Harness& h, MenuItem*) { h.holder->setScale(0); }, {0, 0},
       "layer"},
      {"ancestor at scale 2: hit where drawn", [](Harness& h, MenuItem*) { h.holder->setScale(2); },
       {490, 240}, "act"},
      {"ancestor at scale 2: not where it would be unscaled",
       [](Harness& h, MenuItem*) { h.holder->setScale(2); }, {200, 100}, "layer"},
      {"mirrored item with anchor (0, 0) covers x 100..200",
       [](Harness&, MenuItem* i) {
         // The anchor corner stays at (200, 100) while the body flips to its left. The touch at x
         // 120 is then 80 into the item's own width of 100, and y 140 is 40 into its height of 50.
         i->setAnchorPoint({0, 0});
         i->setScaleX(-1);
       },
       {120, 140}, "act"},
      {"mirrored item: not the unmirrored place",
       [](Harness&, MenuItem* i) {
         // Same flip, but x 220 now lies at -20 in the item's own space, outside 0..100.
         i->setAnchorPoint({0, 0});
         i->setScaleX(-1);
       },
       {220, 140}, "layer"},
      {"mirrored menu about its centre: x 774..874",
       [](Harness& h, MenuItem*) { h.menu->setScaleX(-1); }, {824, 100}, "act"},
      {"mirrored menu: not the unmirrored place",
       [](Harness& h, MenuItem*) { h.menu->setScaleX(-1); }, {200, 100}, "layer"},
      {"item rotated 90 degrees is 50 wide, 100 tall",
       [](Harness&, MenuItem* i) { i->setRotation(90); }, {220, 140}, "act"},
      {"item rotated 90 degrees: outside its turned width",
       [](Harness&, MenuItem* i) { i->setRotation(90); }, {240, 100}, "layer"},
      {"item rotated 10 degrees: the far corner leaves the box",
       [](Harness&, MenuItem* i) { i->setRotation(10); }, {249, 124}, "layer"},
      {"invisible item", [](Harness&, MenuItem* i) { i->setVisible(false); }, {200, 100}, "layer"},
      {"disabled item", [](Harness&, MenuItem* i) { i->setEnabled(false); }, {200, 100}, "layer"},
      {"invisible menu", [](Harness& h, MenuItem*) { h.menu->setVisible(false); }, {200, 100},
       "layer"},
      {"invisible ancestor", [](Harness& h, MenuItem*) { h.holder->setVisible(false); }, {200, 100},
       "layer"},
      {"disabled menu", [](Harness& h, MenuItem*) { h.menu->setEnabled(false); }, {200, 100},
       "layer"},
      {"transparent menu still hits", [](Harness& h, MenuItem*) { h.menu->setOpacity(0); },
       {200, 100}, "act"},
  };
  // For the 90 degree rows the box spans x 175..225 and y 50..150. In the 10 degree row the touch
  // is (49, 24) from the centre. Turned back, it lands about 52.4 across or 32.1 up, depending on
  // the direction of rotation, and either is past the half size of 50 by 25.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new harness for each case, so a scale or flag set by one setup cannot reach the next.
    Harness h;
    auto* item = MenuItem::create([&h](Ref*) { h.log.push_back("act"); });
    item->setContentSize({100, 50});
    item->setPosition(200, 100);
    h.addMenu({item});
    if (c.setup) c.setup(h, item);
    h.tap(c.point.x, c.point.y);
    // The whole log is compared, so "act" alone also proves that the layer never saw the touch.
    EXPECT_EQ(h.take(), c.expected);
  }
}

TEST(MenuHitTest, AScrollViewHidesItsItemsOutsideItsWindow) {
  // A 200 x 100 window at (0, 0) over the menu: the item at (150, 50) shows, the
  // one at (300, 50) lies under the window's clipping and answers nothing.
  Harness h;
  auto* window = ScrollView::create({200, 100});
  h.holder->addChild(window);
  auto* shown = LogItem::make(&h.log, "shown", {80, 80});
  auto* hidden = LogItem::make(&h.log, "hidden", {80, 80});
  shown->setPosition(150, 50);
  hidden->setPosition(300, 50);
  Menu* menu = Menu::createWithArray({shown, hidden});
  menu->setPosition(0, 0);
  // The menu goes into the scrolled container, not the holder, so moving the container moves the
  // items under a window that stays put.
  window->getContainer()->addChild(menu);
  h.d.stepFrame();
  // This point is the centre of the hidden item, which spans x 260..340. Only the window, ending
  // at x 200, keeps it from being hit.
  h.tap(300, 50);
  EXPECT_EQ(h.take(), "layer");
  h.tap(150, 50);
  EXPECT_EQ(h.take(), "sel:shown unsel:shown act:shown");
  // Scrolled into the window, the hidden item answers.
  window->getContainer()->setPosition(-200, 0);
  // Shifted by -200, the hidden item is centred at x 100 and spans 60..140, inside the window,
  // while the other one has moved out to the left.
  h.tap(100, 50);
  EXPECT_EQ(h.take(), "sel:hidden unsel:hidden act:hidden");
}

TEST(MenuHitTest, SearchesFromTheTopmostItemDown) {
  Harness h;
  auto* a = LogItem::make(&h.log, "A", {100, 100});
  auto* b = LogItem::make(&h.log, "B", {100, 100});
  h.addMenu({a, b});
  // The list order becomes the z-order, so later items lie on top of earlier ones.
  EXPECT_EQ(a->getLocalZOrder(), 0);
  EXPECT_EQ(b->getLocalZOrder(), 1);
  a->setPosition(100, 100);
  b->setPosition(120, 120);
  // A covers 50..150 and B 70..170 on both axes, so (110, 110) is inside both and only the search
  // order decides.
  h.tap(110, 110);
  EXPECT_EQ(h.take(), "sel:B unsel:B act:B");
  a->setLocalZOrder(2);
  h.tap(110, 110);
  EXPECT_EQ(h.take(), "sel:A unsel:A act:A");
  // A still has the highest z-order, but an invisible item is passed over and the search goes on
  // to B.
  a->setVisible(false);
  h.tap(110, 110);
  EXPECT_EQ(h.take(), "sel:B unsel:B act:B");
}

// ---- tracking ------------------------------------------------------------------------------

TEST(MenuTracking, WaitingAndTrackingStates) {
  // A at (100, 100) and B at (300, 100), both 100 x 50; the point (600, 600) is off both.
  struct Case {
    const char* what;
    std::function<void(Harness&)> run;
    const char* expected;
  };
  using P = TouchPhase;
  // The expected strings give the exact order of events: an item is unselected before its callback
  // runs, and moving between items unselects the old one before selecting the new one.
  const Case cases[] = {
      {"tap on A", [](Harness& h) { h.tap(100, 100); }, "sel:A unsel:A act:A"},
      {"the item under the release is the one activated",
       [](Harness& h) {
         h.send(P::Began, 100, 100);
         h.send(P::Moved, 300, 100);
         h.send(P::Ended, 300, 100);
       },
       "sel:A unsel:A sel:B unsel:B act:B"},
      {"released off every item: nothing activated",
       [](Harness& h) {
         h.send(P::Began, 100, 100);
         h.send(P::Moved, 600, 600);
         h.send(P::Ended, 600, 600);
       },
       "sel:A unsel:A"},
      {"up re-evaluates the release point without a move",
       [](Harness& h) {
         // The move off A clears the selection. The release lands on A again with no move to
         // report it, so A is selected once more before it is unselected and activated.
         h.send(P::Began, 100, 100);
         h.send(P::Moved, 600, 600);
         h.send(P::Ended, 100, 100);
       },
       "sel:A unsel:A sel:A unsel:A act:A"},
      {"cancel unselects and activates nothing",
       [](Harness& h) {
         h.send(P::Began, 100, 100);
         h.send(P::Cancelled, 100, 100);
         // This tap on B would be declined if the cancel had left the menu tracking.
         h.tap(300, 100);
       },
       "sel:A unsel:A sel:B unsel:B act:B"},
      {"a down off the items reaches the layer", [](Harness& h) { h.tap(600, 600); }, "layer"},
      {"switched off while tracking: the touch goes on",
       [](Harness& h) {
         h.send(P::Began, 100, 100);
         // The enabled flag counts when a touch begins. The one already tracked still ends in an
         // activation, and the next tap falls through to the layer.
         h.menu->setEnabled(false);
         h.send(P::Ended, 100, 100);
         h.tap(100, 100);
       },
       "sel:A unsel:A act:A layer"},
      {"one touch at a time: a second finger is declined",
       [](Harness& h) {
         h.d.dispatcher().setMultiTouchEnabled(true);
         h.send(P::Began, 100, 100, 0);
         // B is under this finger, but the menu is busy with finger 0 and declines, so the layer
         // gets the touch. Finger 1's release adds nothing to the log.
         h.send(P::Began, 300, 100, 1);
         h.send(P::Ended, 300, 100, 1);
         h.send(P::Ended, 100, 100, 0);
       },
       "sel:A layer unsel:A act:A"},
      {"an item without a callback still claims and swallows",
       [](Harness& h) {
         // Added to a menu already in the scene, with no callback to run. That "layer" is absent
         // from the expected log shows that the touch was swallowed all the same.
         auto* c = LogItem::make(&h.log, "C", {50, 50}, false);
         c->setPosition(500, 500);
         h.menu->addChild(c);
         h.tap(500, 500);
       },
       "sel:C unsel:C"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Harness h;
    auto* a = LogItem::make(&h.log, "A", {100, 50});
    auto* b = LogItem::make(&h.log, "B", {100, 50});
    a->setPosition(100, 100);
    b->setPosition(300, 100);
    h.addMenu({a, b});
    c.run(h);
    EXPECT_EQ(h.take(), c.expected);
    // However a case ends, the menu must be back to waiting with nothing selected, or it would
    // decline the next touch.
    EXPECT_EQ(h.menu->getState(), Menu::State::Waiting);
    EXPECT_EQ(h.menu->getSelectedItem(), nullptr);
  }
}

TEST(MenuTracking, StateAndSelectionWhileTracking) {
  Harness h;
  auto* a = LogItem::make(&h.log, "A", {100, 50});
  a->setPosition(100, 100);
  h.addMenu({a});
  h.send(TouchPhase::Began, 100, 100);
  EXPECT_EQ(h.menu->getState(), Menu::State::TrackingTouch);
  EXPECT_EQ(h.menu->getSelectedItem(), a);
  EXPECT_TRUE(a->isSelected());
  // Leaving the item drops the selection but not the touch: the menu keeps tracking so that a
  // later move can select an item again.
  h.send(TouchPhase::Moved, 600, 600);
  EXPECT_EQ(h.menu->getState(), Menu::State::TrackingTouch);
  EXPECT_EQ(h.menu->getSelectedItem(), nullptr);
  EXPECT_FALSE(a->isSelected());
  // Leaving the scene mid-touch drops the tracking, so the menu works when it is back.
  h.menu->retain();
  // Removal drops the holder's reference, so the retain above keeps the menu alive until it has
  // been added again. The release comes only after that.
  h.menu->removeFromParentAndCleanup(false);
  EXPECT_EQ(h.menu->getState(), Menu::State::Waiting);
  h.holder->addChild(h.menu);
  h.menu->release();
  // The end of the interrupted touch must change nothing. The first two entries expected below
  // come from the press and the move, the other three from the tap.
  h.send(TouchPhase::Ended, 600, 600);
  h.tap(100, 100);
  EXPECT_EQ(h.take(), "sel:A unsel:A sel:A unsel:A act:A");
}

TEST(MenuTracking, CallbacksMayRemoveTheMenuOrMakeANewOne) {
  Harness h;
  auto* a = MenuItem::create();
  a->setContentSize({100, 50});
  a->setPosition(100, 100);
  h.addMenu({a});
  // Stepping a frame drains the autorelease pool. The callback below then drops the menu's last
  // reference while the menu is still handling the touch, which is the situation under test.
  h.d.stepFrame();  // the holder keeps the only reference
  Menu* second = nullptr;
  a->setCallback([&h, &second](Ref* sender) {
    h.log.push_back("first");
    auto* item = MenuItem::create([&h](Ref*) { h.log.push_back("second"); });
    item->setContentSize({100, 50});
    item->setPosition(100, 100);
    second = Menu::create({item});
    second->setPosition(0, 0);
    // The new menu is added at the same place before the old one goes. The same touch must not
    // activate it as well, so the first tap logs just "first".
    h.holder->addChild(second);
    static_cast<Node*>(sender)->getParent()->removeFromParent();  // the menu goes
  });
  h.tap(100, 100);
  EXPECT_EQ(h.take(), "first");
  ASSERT_NE(second, nullptr);
  // The old menu is gone from the holder and the new one is its only child.
  EXPECT_EQ(h.holder->getChildrenCount(), 1u);
  h.tap(100, 100);
  EXPECT_EQ(h.take(), "second");
}

// ---- menu defaults ---------------------------------------------------------------------

TEST(MenuDefaults, LayerDefaultsCentredCascading) {
  Harness h;
  Menu* m = Menu::create();
  // Half the 1024 x 768 size. As the anchor is ignored for positioning, this point is the menu's
  // own origin, which is why an item at (0, 0) shows at the window centre.
  EXPECT_EQ(m->getPosition(), Vec2(512, 384));
  EXPECT_EQ(m->getContentSize(), Size(1024, 768));
  EXPECT_EQ(m->getAnchorPoint(), Vec2(0.5f, 0.5f));
  EXPECT_TRUE(m->isIgnoreAnchorPointForPosition());
  EXPECT_TRUE(m->isCascadeOpacityEnabled());
  EXPECT_TRUE(m->isCascadeColorEnabled());
  EXPECT_TRUE(m->isEnabled());
  // The listener is there before the menu has been added to a scene.
  auto ls = h.d.dispatcher().listenersFor(m);
  ASSERT_EQ(ls.size(), 1u);
  EXPECT_TRUE(static_cast<TouchOneByOneListener*>(ls[0])->isSwallowTouches());

  // At the default position an item at (0, 0) is at the window centre.
  auto* item = MenuItem::create([&h](Ref*) { h.log.push_back("act"); });
  item->setContentSize({10, 10});
  m->addChild(item);
  // Z-order 2 puts the menu above the harness's layer node, so it is offered the tap first.
  h.scene->addChild(m, 2);
  h.tap(512, 384);
  EXPECT_EQ(h.take(), "act");
}

// ---- image items ---------------------------------------------------------------------------

TEST(MenuItemImageTest, ShowsTheImageOfItsState) {
  struct Case {
    const char* what;
    bool withSelected, withDisabled;
    // Null leaves the item as it was created.
    std::function<void(MenuItemImage*)> change;
    const char* shown;  // "n", "s" or "d"
  };
  const Case cases[] = {
      {"normal by default", true, true, nullptr, "n"},
      {"selected", true, true, [](MenuItemImage* i) { i->selected(); }, "s"},
      {"unselected again", true, true,
       [](MenuItemImage* i) {
         i->selected();
         i->unselected();
       },
       "n"},
      {"selected without a selected image keeps the normal one", false, true,
       [](MenuItemImage* i) { i->selected(); }, "n"},
      {"disabled", true, true, [](MenuItemImage* i) { i->setEnabled(false); }, "d"},
      {"disabled without a disabled image shows the normal one", true, false,
       [](MenuItemImage* i) { i->setEnabled(false); }, "n"},
      {"disabled wins over selected", true, true,
       [](MenuItemImage* i) {
         i->selected();
         i->setEnabled(false);
       },
       "d"},
      {"enabled again", true, true,
       [](MenuItemImage* i) {
         i->setEnabled(false);
         i->setEnabled(true);
       },
       "n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Harness h;
    Node* n = image(40, 30);
    Node* s = c.withSelected ? image(40, 30) : nullptr;
    Node* d = c.withDisabled ? image(40, 30) : nullptr;
    auto* item = MenuItemImage::createWithImages(n, s, d);
    if (c.change) c.change(item);
    // Each visible image adds its letter, so a single expected letter also proves that the others
    // are hidden; two showing at once would give something like "ns".
    std::string shown;
    if (n->isVisible()) shown += "n";
    if (s && s->isVisible()) shown += "s";
    if (d && d->isVisible()) shown += "d";
    EXPECT_EQ(shown, c.shown);
  }
}

TEST(MenuItemImageTest, SizeFollowsTheNormalImageAndColoursCascade) {
  Harness h;
  Log log;
  // The selected image is larger than the normal one on purpose: the item has to take 40 x 30, not
  // 60 x 60.
  auto* item = MenuItemImage::createWithImages(image(40, 30), image(60, 60), nullptr,
                                               [&log](Ref* r) { log.push_back(r ? "me" : "null"); });
  EXPECT_EQ(item->getContentSize(), Size(40, 30));
  EXPECT_EQ(item->getAnchorPoint(), Vec2(0.5f, 0.5f));
  // Images are anchored at their lower-left corner, although the item itself is anchored at its
  // centre.
  EXPECT_EQ(item->getNormalImage()->getAnchorPoint(), Vec2(0, 0));

  Node* bigger = image(80, 20);
  item->setNormalImage(bigger);
  EXPECT_EQ(item->getContentSize(), Size(80, 20));
  EXPECT_EQ(item->getNormalImage(), bigger);
  // One normal and one selected image; the disabled one was null and added no child.
  EXPECT_EQ(item->getChildrenCount(), 2u);  // the old normal image is gone

  // Replacing the selected image re-reads the normal one's size.
  item->setContentSize({1, 1});
  // The size was spoiled just before, so getting 80 x 20 back shows that it was read again from
  // the normal image, not from the new 5 x 5 one.
  item->setSelectedImage(image(5, 5));
  EXPECT_EQ(item->getContentSize(), Size(80, 20));
  EXPECT_EQ(item->getChildrenCount(), 2u);

  // Menu opacity and colour reach the images through the item.
  item->setTag(200);
  h.addMenu({item});
  h.menu->setOpacity(150);
  h.menu->setColor({255, 0, 0});
  EXPECT_EQ(item->getDisplayedOpacity(), 150);
  EXPECT_EQ(bigger->getDisplayedOpacity(), 150);
  EXPECT_EQ(bigger->getDisplayedColor(), (Color3B{255, 0, 0}));
  EXPECT_EQ(item->getOpacity(), 255);  // reads give the own value
  EXPECT_EQ(h.menu->getChildByTag(200), item);

  // A hit on the new size activates with the item as sender.
  item->setPosition(100, 100);
  // At 80 x 20 around (100, 100) the item spans x 60..140 and y 90..110, so this touch is just
  // inside. The first image's width of 40 would have ended at x 120.
  h.tap(139, 109);
  EXPECT_EQ(log, Log{"me"});
}

TEST(MenuItemImageTest, PicturesFromFiles) {
  Harness h;
  std::string dir = ::testing::TempDir() + "menu_pictures/";
  ASSERT_TRUE(Files::makeDirs(dir));
  // Writes a picture of the given size with every byte set to 200. An ASSERT inside the lambda
  // leaves only the lambda, and it needs the void return type.
  auto write = [&](const std::string& name, int w, int hgt) {
    std::vector<uint8_t> rgba(std::size_t(w) * hgt * 4, 200);
    std::vector<uint8_t> png = encodePNG(rgba.data(), w, hgt, true);
    ASSERT_TRUE(Files::writeFileAtomic(dir + name,
                                       std::string_view(reinterpret_cast<const char*>(png.data()),
                                                        png.size())));
  };
  write("play button (1).png", 40, 30);
  write("play button down.png", 60, 60);
  write("play button off.png", 20, 20);
  // The items below name their pictures without a directory, so the folder has to be searched. The
  // spaces and brackets in the names must get through unchanged.
  Files::get().addSearchPath(dir);

  auto* item = MenuItemImage::create("play button (1).png", "play button down.png",
                                     "play button off.png", [&h](Ref*) { h.log.push_back("act"); });
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->getContentSize(), Size(40, 30));
  ASSERT_NE(item->getSelectedImage(), nullptr);
  EXPECT_STREQ(item->getSelectedImage()->typeName(), "Sprite");
  ASSERT_NE(item->getDisabledImage(), nullptr);
  item->setNormalImage(Sprite::create("play button down.png"));
  EXPECT_EQ(item->getContentSize(), Size(60, 60));

  item->setPosition(100, 100);
  h.addMenu({item});
  // The normal picture is now 60 x 60, spanning 70..130 on both axes. With the old 40 x 30 one
  // this touch would miss.
  h.tap(129, 129);
  EXPECT_EQ(h.take(), "act");

  // The search path and the texture cache belong to process-wide objects, so both are cleared to
  // keep these pictures out of later tests.
  Files::get().reset();
  TextureCache::get().removeAllTextures();
}

TEST(MenuItemImageTest, MissingPicturesLeaveAWorkingEmptyItem) {
  Harness h;
  auto* item = MenuItemImage::create("no such picture.png", "");
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->getContentSize(), Size(0, 0));
  // With no images at all, changing the selection and the enabled flag must still work. Getting
  // through these calls is most of the check.
  item->setSelectedImage(nullptr);
  item->selected();
  item->setEnabled(false);
  EXPECT_FALSE(item->isEnabled());
}

// ---- alignment ---------------------------------------------------------------------------

TEST(MenuAlign, RowsAndColumnsCentredOnTheOrigin) {
  struct Item {
    float w, h, sx, sy;
  };
  // First row: 100 + 5 + 50 = 155 wide, so it starts at -77.5 and the centres fall at -27.5 and
  // 52.5. Second row: scaled widths 50, 80 and 20 plus two gaps of 10 make 170, so it starts at
  // -85, with centres at -60, 15 and 75.
  struct Case {
    const char* what;
    bool row;
    float padding;  // < 0: the default
    std::vector<Item> items;
    std::vector<Vec2> expected;
  };
  // Columns run downwards: heights 40 and 20 with a gap of 10 make 70, so the top is at 35 and the
  // centres are at 15 and -25.
  const Case cases[] = {
      {"row, default padding 5", true, -1, {{100, 10, 1, 1}, {50, 10, 1, 1}},
       {{-27.5f, 0}, {52.5f, 0}}},
      {"row with scales and padding 10", true, 10, {{100, 10, 0.5f, 1}, {40, 10, 2, 1}, {20, 10, 1, 1}},
       {{-60, 0}, {15, 0}, {75, 0}}},
      {"single item sits on the origin", true, 10, {{30, 30, 1, 1}}, {{0, 0}}},
      {"column: the first item at the top", false, 10, {{10, 40, 1, 1}, {10, 20, 1, 1}},
       {{0, 15}, {0, -25}}},
      {"column with scale 0.9", false, 0, {{10, 100, 1, 0.9f}, {10, 100, 1, 0.9f}},
       {{0, 45}, {0, -45}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Harness h;
    std::vector<MenuItem*> items;
    for (const Item& it : c.items) {
      auto* m = MenuItem::create();
      m->setContentSize({it.w, it.h});
      m->setScale(it.sx, it.sy);
      // A position far off on both axes, so the alignment is seen to set the cross axis to 0 as
      // well and not only the axis it spreads along.
      m->setPosition(999, 999);
      items.push_back(m);
    }
    Menu* menu = Menu::createWithArray(items);
    if (c.row) {
      // A negative padding picks the call without a padding argument, which is how the default of
      // 5 gets tested.
      if (c.padding < 0)
        menu->alignItemsHorizontally();
      else
        menu->alignItemsHorizontallyWithPadding(c.padding);
    } else {
      if (c.padding < 0)
        menu->alignItemsVertically();
      else
        menu->alignItemsVerticallyWithPadding(c.padding);
    }
    for (std::size_t i = 0; i < items.size(); ++i) {
      EXPECT_NEAR(items[i]->getPositionX(), c.expected[i].x, 1e-4) << i;
      EXPECT_NEAR(items[i]->getPositionY(), c.expected[i].y, 1e-4) << i;
    }
  }
}

// ---- a menu with its own listener -----------------------------------------------------------

namespace {
// Claims every touch without swallowing and remembers the item under the finger.
struct TouchDownMenu : Menu {
  Log* log = nullptr;
  static TouchDownMenu* make(Log* log, std::vector<MenuItem*> items) {
    // The default listener is turned off at init and touch is switched on afterwards, which leaves
    // the menu with one listener, and that one does not swallow.
    auto* m = new TouchDownMenu();
    m->log = log;
    m->initWithArray(items, /*defaultListener=*/false);
    m->setTouchEnabled(true);
    return static_cast<TouchDownMenu*>(m->autorelease());
  }
  // The base handler is not called, so the menu keeps the selection and the state itself.
  // Returning true even with no item under the finger is what makes onTouchEnded follow.
  bool onTouchBegan(Touch* t, Event*) override {
    MenuItem* item = getItemForTouch(t);
    log->push_back(item ? "down:item" : "down:none");
    if (item) {
      setSelectedItem(item);
      state_ = State::TrackingTouch;
    }
    return true;
  }
  // Clears the selection without activating the item, so an item's callback would not run from
  // here.
  void onTouchEnded(Touch*, Event*) override {
    log->push_back("up");
    setSelectedItem(nullptr);
    state_ = State::Waiting;
  }
};
}  // namespace

TEST(MenuOwnListener, BuiltWithoutTheDefaultListener) {
  Harness h;
  auto* item = MenuItem::create();
  item->setContentSize({100, 50});
  item->setPosition(100, 100);
  TouchDownMenu* m = TouchDownMenu::make(&h.log, {item});
  m->setPosition(0, 0);
  h.holder->addChild(m);
  auto ls = h.d.dispatcher().listenersFor(m);
  ASSERT_EQ(ls.size(), 1u);
  EXPECT_FALSE(static_cast<TouchOneByOneListener*>(ls[0])->isSwallowTouches());
  h.send(TouchPhase::Began, 100, 100);
  EXPECT_EQ(m->getSelectedItem(), item);
  EXPECT_EQ(m->getState(), Menu::State::TrackingTouch);
  h.send(TouchPhase::Ended, 100, 100);
  h.tap(600, 600);
  // Both listeners receive each press, the menu first, because nothing is swallowed. The layer
  // listener handles only the press, so a release adds just "up".
  EXPECT_EQ(h.take(), "down:item layer up down:none layer up");
}
