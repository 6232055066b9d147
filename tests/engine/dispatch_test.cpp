// Touch and key dispatch: priority, claims and swallowing, the order of the two
// listener kinds, changes made inside callbacks, blocked input, the multi-touch
// switch, cancels, batching, keys, the layer switches and the trace.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/director.h"
#include "core/scene.h"
#include "core/trace.h"
#include "engine/touch_harness.h"
#include "input/dispatcher.h"
#include "input/listener.h"
#include "input/touch.h"

using namespace tide;

namespace {

using touchtest::join;
using touchtest::Log;

// What each listener saw, as "name:phase:ids" entries.
struct Harness : touchtest::TouchHarness {
  // Every helper goes through the director's own dispatcher, so the tests work on the same queue
  // that d.stepFrame() delivers from.
  EventDispatcher& disp() { return d.dispatcher(); }

  // The parent is what keeps the new node alive once the pool is drained. The name matters only
  // where a test looks a node up or reads it back from the trace; elsewhere it stays empty.
  Node* node(Node* parent, int z = 0, const std::string& name = "") {
    Node* n = Node::create();
    n->setName(name);
    parent->addChild(n, z);
    return n;
  }

  // A one-by-one listener named `name` on `n` that claims when `claim` says so.
  TouchOneByOneListener* one(Node* n, const std::string& name, bool claim, bool swallow = false,
                             bool cancelHandler = true) {
    auto* l = TouchOneByOneListener::create();
    l->setSwallowTouches(swallow);
    // The handlers copy `name` and `claim`, which end with this call, but hold the harness by
    // pointer, so they may run only while it lives. Tests may replace a handler on the returned
    // listener after it is registered; the `claim` argument then no longer counts.
    l->onTouchBegan = [this, name, claim](Touch* t, Event*) {
      log.push_back(name + ":b" + std::to_string(t->getId()));
      return claim;
    };
    l->onTouchMoved = [this, name](Touch* t, Event*) {
      log.push_back(name + ":m" + std::to_string(t->getId()));
    };
    l->onTouchEnded = [this, name](Touch* t, Event*) {
      log.push_back(name + ":e" + std::to_string(t->getId()));
    };
    // Without a handler the member stays unset, which lets a test check that a claimer with no
    // cancel callback is not told of the cancel in some other way.
    if (cancelHandler)
      l->onTouchCancelled = [this, name](Touch* t, Event*) {
        log.push_back(name + ":c" + std::to_string(t->getId()));
      };
    disp().addEventListenerWithSceneGraphPriority(l, n);
    return l;
  }

  // Logs one entry per batch: the phase letter in upper case, then the ids run together. Touches 0
  // and 1 going down in one frame read "all:B01", so ids in a shared batch should stay single
  // digits.
  TouchAllAtOnceListener* all(Node* n, const std::string& name) {
    auto* l = TouchAllAtOnceListener::create();
    // Builds the handler for one phase. `ph` may be kept as a bare pointer because the four
    // callers pass string literals, while `name` has to be copied.
    auto rec = [this, name](const char* ph) {
      return [this, name, ph](const std::vector<Touch*>& ts, Event*) {
        std::string ids;
        for (Touch* t : ts) ids += std::to_string(t->getId());
        log.push_back(name + ":" + ph + ids);
      };
    };
    l->onTouchesBegan = rec("B");
    l->onTouchesMoved = rec("M");
    l->onTouchesEnded = rec("E");
    l->onTouchesCancelled = rec("C");
    disp().addEventListenerWithSceneGraphPriority(l, n);
    return l;
  }

  // Only queues the change; nothing is delivered before the next d.stepFrame(). The same point is
  // given twice, with y up and with y down from the top of a 768-high view: y = 10 becomes 758 in
  // the view.
  void queue(TouchPhase p, int id, float x = 10, float y = 10) {
    disp().queueTouch(p, TouchInput{id, {x, y}, {x, 768 - y}});
  }
  // One touch change delivered in its own frame.
  void send(TouchPhase p, int id, float x = 10, float y = 10) {
    queue(p, id, x, y);
    d.stepFrame();
  }
  // Takes three frames, one for each phase, so no two phases share a batch. The log holds only
  // ids, so the shift from 10 to 12 does not show in it.
  void tap(int id = 0) {
    send(TouchPhase::Began, id);
    send(TouchPhase::Moved, id, 12, 12);
    send(TouchPhase::Ended, id, 12, 12);
  }
};

}  // namespace

// ---- priority ----------------------------------------------------------------------

TEST(DispatchPriority, ReverseOfDrawOrderAsIfAllVisible) {
  // The listeners built here decline every touch. A declined began is offered to the next
  // listener, so a single touch down writes the whole priority order into the log.
  struct Case {
    const char* what;
    std::function<void(Harness&)> build;
    const char* expected;  // began offers, in order
  };
  const Case cases[] = {
      {"children at z >= 0 precede the parent, z < 0 follow it",
       [](Harness& h) {
         // Draw order is neg, p, zero, pos: children below zero come before their parent and the
         // others after it. Dispatch runs that list backwards.
         Node* p = h.node(h.scene, 0, "p");
         h.one(h.node(p, -1), "neg", false);
         h.one(h.node(p, 0), "zero", false);
         h.one(h.node(p, 1), "pos", false);
         h.one(p, "p", false);
       },
       "pos:b0 zero:b0 p:b0 neg:b0"},
      {"equal z: the later added is drawn last and served first",
       [](Harness& h) {
         h.one(h.node(h.scene), "first", false);
         h.one(h.node(h.scene), "second", false);
       },
       "second:b0 first:b0"},
      {"a deeper child of an earlier sibling is below a later sibling",
       [](Harness& h) {
         // The z of 5 counts only among the children of `a`. The whole subtree of `a` is drawn
         // before its later sibling `b`, so `b` is served first.
         Node* a = h.node(h.scene, 0);
         h.one(h.node(a, 5), "a-child", false);
         h.one(h.node(h.scene, 0), "b", false);
       },
       "b:b0 a-child:b0"},
      {"invisible and scale-0 nodes keep their place",
       [](Harness& h) {
         Node* low = h.node(h.scene, 0);
         Node* high = h.node(h.scene, 1);
         // The higher node is hidden and the lower one has no size, yet both are offered the
         // touch. The order depends on place in the tree alone, so a handler that cares about
         // visibility must check it itself.
         high->setVisible(false);
         low->setScale(0);
         h.one(low, "low", false);
         h.one(high, "high", false);
       },
       "high:b0 low:b0"},
      {"listeners of one node in registration order",
       [](Harness& h) {
         // Within one node there is no draw order to reverse, so registration order holds as it
         // is: r1 comes first, unlike the later sibling winning above.
         Node* n = h.node(h.scene);
         h.one(n, "r1", false);
         h.one(n, "r2", false);
         h.one(n, "r3", false);
       },
       "r1:b0 r2:b0 r3:b0"},
      {"raising z re-sorts the node to the front",
       [](Harness& h) {
         Node* a = h.node(h.scene, 0);
         Node* b = h.node(h.scene, 0);
         h.one(a, "a", false);
         h.one(b, "b", false);
         // Both listeners are already registered at this point and `b` would be served first. The
         // new z has to reach the order used for the next touch, not only that of later
         // registrations.
         a->setLocalZOrder(1);
       },
       "a:b0 b:b0"},
      {"setting the same z keeps the order",
       [](Harness& h) {
         Node* a = h.node(h.scene, 0);
         Node* b = h.node(h.scene, 0);
         h.one(a, "a", false);
         h.one(b, "b", false);
         // If setting z counted as a new arrival, `a` would now be drawn last and served first.
         // The expected order still has `b` in front.
         a->setLocalZOrder(0);
       },
       "b:b0 a:b0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh harness for each case, so no listener, claim or touch that is still down carries
    // over. The touches above are never lifted.
    Harness h;
    c.build(h);
    h.send(TouchPhase::Began, 0);
    EXPECT_EQ(h.take(), c.expected);
  }
}

// ---- claims and swallowing -----------------------------------------------------------

TEST(DispatchClaims, SwallowingAndAllAtOnceAfterOneByOne) {
  // The two flags are independent on purpose: swallowing takes effect only together with a claim,
  // and one case sets swallow alone to show it.
  struct ListenerSetup {
    bool claim, swallow;
  };
  struct Case {
    const char* what;
    ListenerSetup top, mid, low;
    const char* expected;  // one tap (down, move, up); "all" is the topmost node
  };
  // In the last case top claims without swallowing, so the touch goes on to mid, which claims and
  // swallows it. Low and "all" never hear of it, and the moved and ended phases go to top and then
  // mid.
  const Case cases[] = {
      {"nobody claims: only began is offered, all-at-once sees everything",
       {false, false}, {false, false}, {false, false},
       "top:b0 mid:b0 low:b0 all:B0 all:M0 all:E0"},
      {"a non-swallowing claimer gets the later phases; the touch goes on down",
       {false, false}, {true, false}, {false, false},
       "top:b0 mid:b0 low:b0 all:B0 mid:m0 all:M0 mid:e0 all:E0"},
      {"every non-swallowing claimer gets the later phases in priority order",
       {true, false}, {false, false}, {true, false},
       "top:b0 mid:b0 low:b0 all:B0 top:m0 low:m0 all:M0 top:e0 low:e0 all:E0"},
      {"a swallowing claimer hides the touch from every later listener",
       {false, false}, {true, true}, {true, false},
       "top:b0 mid:b0 mid:m0 mid:e0"},
      {"a swallowing flag without a claim hides nothing",
       {false, true}, {true, false}, {false, false},
       "top:b0 mid:b0 low:b0 all:B0 mid:m0 all:M0 mid:e0 all:E0"},
      {"a claimer before the swallower keeps getting the touch",
       {true, false}, {true, true}, {true, false},
       "top:b0 mid:b0 top:m0 mid:m0 top:e0 mid:e0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Harness h;
    // The all-at-once node has the highest z, yet its entries come after the one-by-one entries of
    // the same phase. Scene order sorts listeners within a kind, and the one-by-one kind is served
    // first.
    h.one(h.node(h.scene, 1), "low", c.low.claim, c.low.swallow);
    h.one(h.node(h.scene, 2), "mid", c.mid.claim, c.mid.swallow);
    h.one(h.node(h.scene, 3), "top", c.top.claim, c.top.swallow);
    h.all(h.node(h.scene, 4), "all");
    h.tap();
    EXPECT_EQ(h.take(), c.expected);
    // A finished touch is forgotten in every case, also when nobody claimed it or when it was
    // swallowed. A leftover id would count as a finger still down.
    EXPECT_TRUE(h.disp().activeTouchIds().empty());
  }
}

// An id of 3 tells a stored touch id apart from a default of 0 or a count of 1. The claim must be
// gone once the ended phase has been delivered.
TEST(DispatchClaims, ClaimedIdsFollowTheTouch) {
  Harness h;
  auto* l = h.one(h.node(h.scene), "l", true);
  h.send(TouchPhase::Began, 3);
  EXPECT_EQ(l->claimedIds(), std::vector<int>{3});
  h.send(TouchPhase::Ended, 3);
  EXPECT_TRUE(l->claimedIds().empty());
}

// ---- changes during dispatch ---------------------------------------------------------

TEST(DispatchChanges, AddedListenersWaitRemovedOnesStopAtOnce) {
  struct Case {
    const char* what;
    std::function<void(Harness&)> build;
    const char* expected;
  };
  const Case cases[] = {
      {"a listener added in a began callback misses that event and the touch's later phases",
       [](Harness& h) {
         Node* n = h.node(h.scene, 5);
         auto* l = h.one(n, "adder", true);
         // Replaces the handler that one() installed. It declines, so the adder itself is offered
         // only the began of each touch.
         l->onTouchBegan = [&h, n](Touch* t, Event*) {
           h.log.push_back("adder:b" + std::to_string(t->getId()));
           // Only touch 0 adds listeners, otherwise touch 1 would add a second pair. Both new
           // nodes sit at z 9, above the adder, so late-one comes before the adder when touch 1
           // arrives.
           if (t->getId() == 0) {
             h.one(h.node(h.scene, 9), "late-one", true);
             h.all(h.node(h.scene, 9), "late-all");
           }
           (void)n;
           return false;
         };
         // Touch 0 runs its whole course after the listeners were added and they log nothing for
         // it. Touch 1 is the first whose began they can see, so it is the first they follow.
         h.send(TouchPhase::Began, 0);
         h.send(TouchPhase::Moved, 0);
         h.send(TouchPhase::Ended, 0);
         h.send(TouchPhase::Began, 1);
         h.send(TouchPhase::Ended, 1);
       },
       "adder:b0 late-one:b1 adder:b1 late-all:B1 late-one:e1 late-all:E1"},
      {"a listener removed by a higher one gets nothing more in the same batch",
       [](Harness& h) {
         Node* low = h.node(h.scene, 1);
         auto* victim = h.one(low, "victim", true);
         auto* killer = h.one(h.node(h.scene, 2), "killer", true);
         // The killer is at z 2 and is served before the victim at z 1, so the removal happens
         // before the victim's turn in the same pass. The pointer is not used again after the
         // removal.
         killer->onTouchBegan = [&h, victim](Touch*, Event*) {
           h.log.push_back("killer:b");
           h.disp().removeEventListener(victim);
           return false;
         };
         h.tap();
       },
       "killer:b"},
      {"a removed node's listeners get nothing more, and it may remove itself",
       [](Harness& h) {
         Node* self = h.node(h.scene, 3);
         auto* l = h.one(self, "self", true);
         l->onTouchBegan = [&h, self](Touch*, Event*) {
           h.log.push_back("self:b");
           self->removeFromParent();  // last reference goes here; kept alive until we return
           // Reads the node after it has been removed from inside its own callback. This works
           // only because the dispatcher holds on to the node until the callback returns.
           h.log.push_back(self->isRunning() ? "running" : "gone");
           // The claim is made for a node that has already left, so it brings no moved or ended.
           // The listener does not swallow either, and the touch goes on to "below".
           return true;
         };
         h.one(self, "sibling", true);  // same node, later registration
         h.one(h.node(h.scene, 1), "below", true);
         h.d.stepFrame();  // drain the pool: the parent holds the only reference
         h.tap();
       },
       "self:b gone below:b0 below:m0 below:e0"},
      {"a claimer whose node leaves without cleanup gets nothing until it comes back",
       [](Harness& h) {
         Node* n = h.node(h.scene, 1);
         // Leaving the parent drops the parent's reference, so the test holds one of its own until
         // the node has been added again.
         n->retain();
         h.one(n, "n", true);
         h.send(TouchPhase::Began, 0);
         // Passing false takes the node out of the running scene but leaves its listener and its
         // claim in place. The moved is missed meanwhile, and the ended arrives once the node is
         // back.
         n->removeFromParentAndCleanup(false);
         h.send(TouchPhase::Moved, 0);
         h.scene->addChild(n);
         n->release();
         h.send(TouchPhase::Ended, 0);
       },
       "n:b0 n:e0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Harness h;
    c.build(h);
    EXPECT_EQ(h.take(), c.expected);
  }
}

// Follows one listener through three states of its node: outside the scene, running, and removed
// with cleanup. Each state uses a new touch id, so an ignored touch cannot hide the result of the
// next one.
TEST(DispatchChanges, OnlyListenersOfRunningNodesTakePart) {
  Harness h;
  Node* loose = Node::create();
  // No parent holds this node yet, so it needs its own reference. The release at the end of the
  // test balances it.
  loose->retain();
  h.one(loose, "loose", true);
  h.send(TouchPhase::Began, 0);
  h.send(TouchPhase::Ended, 0);
  EXPECT_EQ(h.take(), "");
  h.scene->addChild(loose);
  // Touch 1 is claimed and left down, so that its ended can be sent after the cleanup below. That
  // ended must reach nobody.
  h.send(TouchPhase::Began, 1);
  EXPECT_EQ(h.take(), "loose:b1");
  // Cleanup removes the listeners for good.
  loose->removeFromParent();
  EXPECT_TRUE(h.disp().listenersFor(loose).empty());
  h.scene->addChild(loose);
  h.send(TouchPhase::Ended, 1);
  h.send(TouchPhase::Began, 2);
  EXPECT_EQ(h.take(), "");
  loose->release();
}

// ---- blocked input -------------------------------------------------------------------

TEST(DispatchBlocked, BlockedTouchesStayIgnoredUntilTheyEnd) {
  // Both switches run through the same steps, because they should act alike on input while staying
  // separate as state.
  enum Block { Global, Transition };
  struct Case {
    const char* what;
    Block block;
  };
  const Case cases[] = {{"global switch", Global}, {"transition block", Transition}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Harness h;
    // Lets the steps below speak of "blocked" whichever switch is under test. The global switch
    // says enabled, so the value is turned round for it.
    auto set = [&](bool blocked) {
      if (c.block == Global)
        h.disp().setEnabled(!blocked);
      else
        h.disp().setTransitionBlock(blocked);
    };
    h.one(h.node(h.scene), "l", true);
    h.all(h.node(h.scene), "all");

    // Began while blocked: ignored by everyone until it ends, even once unblocked.
    set(true);
    // The began is both queued and delivered under the block. Once it is missed the touch is out
    // for good: its moved and ended come after the block is lifted and still reach nobody.
    h.send(TouchPhase::Began, 0);
    set(false);
    h.send(TouchPhase::Moved, 0);
    h.send(TouchPhase::Ended, 0);
    EXPECT_EQ(h.take(), "");
    EXPECT_TRUE(h.disp().activeTouchIds().empty());

    // Claimed before the block: receives nothing more.
    h.send(TouchPhase::Began, 1);
    EXPECT_EQ(h.take(), "l:b1 all:B1");
    set(true);
    // One frame under the block is enough to cut a touch that was already claimed. The listeners
    // are not sent a cancel for it either, as the empty log below shows.
    h.send(TouchPhase::Moved, 1);
    set(false);
    h.send(TouchPhase::Moved, 1);
    h.send(TouchPhase::Ended, 1);
    EXPECT_EQ(h.take(), "");

    // Keys are dropped while blocked; the next touch flows again.
    auto* k = KeyboardListener::create();
    k->onKeyReleased = [&](int code, Event*) { h.log.push_back("key" + std::to_string(code)); };
    h.disp().addEventListenerWithSceneGraphPriority(k, h.scene);
    set(true);
    // The frame must run before the block is lifted, so that the key meets the block at delivery
    // as well as when it is queued.
    h.disp().queueKey(kKeyBack, false);
    h.d.stepFrame();
    set(false);
    h.disp().queueKey(kKeyBack, false);
    h.send(TouchPhase::Began, 2);
    // The key was queued before the touch and both go out in the frame that send() steps, so the
    // key comes first. The back key's code prints as 6, and it appears once because the blocked
    // one was dropped.
    EXPECT_EQ(h.take(), "key6 l:b2 all:B2");
    // The two switches are separate.
    EXPECT_TRUE(h.disp().isEnabled());
    EXPECT_FALSE(h.disp().isTransitionBlocked());
  }
}

TEST(DispatchBlocked, SwitchingOffInsideACallbackCutsTheRest) {
  Harness h;
  auto* top = h.one(h.node(h.scene, 2), "top", true);
  // Turns input off in the middle of a pass. The lower one-by-one listener and the whole
  // all-at-once pass are still to come, and neither may run.
  top->onTouchBegan = [&](Touch*, Event*) {
    h.log.push_back("top:b");
    h.disp().setEnabled(false);
    return true;
  };
  h.one(h.node(h.scene, 1), "low", true);
  h.all(h.node(h.scene, 0), "all");
  h.send(TouchPhase::Began, 0);
  h.disp().setEnabled(true);
  h.send(TouchPhase::Ended, 0);
  EXPECT_EQ(h.take(), "top:b");
  // The handler returned true, yet no claim is left. The touch was cut when input went off, and
  // turning input on again before the ended does not bring it back.
  EXPECT_TRUE(top->claimedIds().empty());
}

namespace {
// A transition that ends when told to.
struct ManualTransition : TransitionScene {
  // autorelease() returns the base type, hence the cast. The duration of 1 is longer than the few
  // frames the test steps, so finish() is what ends the transition.
  static ManualTransition* create(Scene* in) {
    auto* t = new ManualTransition();
    t->initWithDuration(1, in);
    return static_cast<ManualTransition*>(t->autorelease());
  }
};
}  // namespace

TEST(DispatchBlocked, TransitionBlocksInputWithoutTouchingTheSwitch) {
  Harness h;
  h.one(h.node(h.scene), "old", true);
  Scene* next = Scene::create();
  auto* l = TouchOneByOneListener::create();
  // Logs no id, so the entry "new" shows only that the incoming scene's listener was reached.
  l->onTouchBegan = [&](Touch*, Event*) {
    h.log.push_back("new");
    return true;
  };
  Node* n = Node::create();
  next->addChild(n);
  // The listener is registered while its scene is not running yet. It takes part from the moment
  // the transition brings that scene in.
  h.disp().addEventListenerWithSceneGraphPriority(l, n);
  h.d.replaceScene(ManualTransition::create(next));
  h.d.stepFrame();  // the transition starts at step 8
  ASSERT_NE(h.d.getRunningTransition(), nullptr);
  EXPECT_TRUE(h.disp().isTransitionBlocked());
  EXPECT_TRUE(h.disp().isEnabled());
  // During the transition both scenes' listeners run, the incoming one's first.
  auto order = h.disp().listenersInPriorityOrder();
  // The two entries are the listeners of the outgoing and the incoming scene. They are in the
  // order although blocked input keeps both from being called.
  ASSERT_EQ(order.size(), 2u);
  EXPECT_EQ(order[0], l);
  h.send(TouchPhase::Began, 0);
  h.send(TouchPhase::Ended, 0);
  EXPECT_EQ(h.take(), "");
  h.d.getRunningTransition()->finish();
  h.d.stepFrame();  // the incoming scene takes over at the next frame's step 8
  h.d.stepFrame();
  ASSERT_EQ(h.d.getRunningScene(), next);
  EXPECT_FALSE(h.disp().isTransitionBlocked());
  // Uses a new id because touch 0 began under the block. The old scene's listener is gone from the
  // log, so only the new scene answers.
  h.send(TouchPhase::Began, 1);
  EXPECT_EQ(h.take(), "new");
}

// ---- multi-touch switch ----------------------------------------------------------------

TEST(DispatchMultiTouch, OffDeliversOnlyTheFirstFinger) {
  struct Step {
    TouchPhase phase;
    int id;
    bool sameFrame;  // queued with the previous step
  };
  struct Case {
    const char* what;
    bool multi;
    std::vector<Step> steps;
    const char* expected;
  };
  using P = TouchPhase;
  // In the third case finger 1 lands while finger 0 is down and is refused. Finger 2 lands after
  // finger 0 has lifted and is taken, although finger 1 still rests on the glass: only delivered
  // fingers count.
  const Case cases[] = {
      {"off: a second finger is ignored with its moves and ends", false,
       {{P::Began, 0, false}, {P::Began, 1, false}, {P::Moved, 1, false}, {P::Moved, 0, false},
        {P::Ended, 1, false}, {P::Ended, 0, false}},
       "l:b0 all:B0 l:m0 all:M0 l:e0 all:E0"},
      {"off: two fingers landing together deliver only the first", false,
       {{P::Began, 0, false}, {P::Began, 1, true}, {P::Ended, 0, false}, {P::Ended, 1, true}},
       "l:b0 all:B0 l:e0 all:E0"},
      {"off: a finger after the first one lifted is delivered", false,
       {{P::Began, 0, false}, {P::Began, 1, false}, {P::Ended, 0, false}, {P::Began, 2, false},
        {P::Ended, 1, false}, {P::Ended, 2, false}},
       "l:b0 all:B0 l:e0 all:E0 l:b2 all:B2 l:e2 all:E2"},
      {"on: both fingers in one began and one moved batch", true,
       {{P::Began, 0, false}, {P::Began, 1, true}, {P::Moved, 0, false}, {P::Moved, 1, true},
        {P::Ended, 0, false}, {P::Ended, 1, false}},
       "l:b0 l:b1 all:B01 l:m0 l:m1 all:M01 l:e0 all:E0 l:e1 all:E1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Harness h;
    h.one(h.node(h.scene, 1), "l", true);
    h.all(h.node(h.scene, 0), "all");
    h.disp().setMultiTouchEnabled(c.multi);
    for (std::size_t i = 0; i < c.steps.size(); ++i) {
      h.queue(c.steps[i].phase, c.steps[i].id);
      // Steps flagged sameFrame join the frame of the step before, so the frame is held back when
      // the next one is flagged. The bound check also makes sure that the last step gets its
      // frame.
      bool nextJoins = i + 1 < c.steps.size() && c.steps[i + 1].sameFrame;
      if (!nextJoins) h.d.stepFrame();
    }
    EXPECT_EQ(h.take(), c.expected);
  }
}

// The switch is read when a finger lands. Fingers 0 and 1 were let in while it was on and keep
// their phases after it goes off; finger 2 lands later and none of its phases show.
TEST(DispatchMultiTouch, SwitchingOffNeverCutsADeliveredFinger) {
  Harness h;
  h.one(h.node(h.scene), "l", true);
  EXPECT_FALSE(h.disp().isMultiTouchEnabled());
  h.disp().setMultiTouchEnabled(true);
  h.send(TouchPhase::Began, 0);
  h.send(TouchPhase::Began, 1);
  h.disp().setMultiTouchEnabled(false);
  h.send(TouchPhase::Began, 2);  // both delivered fingers still down
  h.send(TouchPhase::Moved, 1);
  h.send(TouchPhase::Ended, 0);
  h.send(TouchPhase::Ended, 1);
  h.send(TouchPhase::Ended, 2);
  EXPECT_EQ(h.take(), "l:b0 l:b1 l:m1 l:e0 l:e1");
}

// ---- cancel ----------------------------------------------------------------------------

TEST(DispatchCancel, ReachesCancelHandlersAndAllAtOnceNeverAsAnEnd) {
  Harness h;
  h.one(h.node(h.scene, 2), "nohandler", true, false, /*cancelHandler=*/false);
  h.one(h.node(h.scene, 1), "handler", true);
  h.one(h.node(h.scene, 3), "declined", false);
  h.all(h.node(h.scene, 0), "all");
  h.send(TouchPhase::Began, 0);
  // Empties the log of the began entries, so the next comparison holds the cancel alone.
  h.take();
  h.send(TouchPhase::Cancelled, 0);
  // "nohandler" claimed the touch but has no cancel callback, and it does not get an ended in its
  // place. "declined" has a callback but no claim, so it is left out too.
  EXPECT_EQ(h.take(), "handler:c0 all:C0");
  EXPECT_TRUE(h.disp().activeTouchIds().empty());
  h.send(TouchPhase::Ended, 0);  // the touch is over: nothing more
  EXPECT_EQ(h.take(), "");
}

TEST(DispatchCancel, CancelAllCancelsEveryTouchDownIncludingQueuedOnes) {
  Harness h;
  h.disp().setMultiTouchEnabled(true);
  h.one(h.node(h.scene), "l", true);
  h.send(TouchPhase::Began, 0);
  // Touch 0 was delivered in its own frame, and the next three changes are still queued when
  // cancelAllTouches() is called. The queue is played out first, so 1 and 2 begin and 2 ends; only
  // 0 and 1 are still down to be cancelled.
  h.queue(TouchPhase::Began, 1);
  h.queue(TouchPhase::Began, 2);
  h.queue(TouchPhase::Ended, 2);
  h.disp().cancelAllTouches();
  h.d.stepFrame();
  EXPECT_EQ(h.take(), "l:b0 l:b1 l:b2 l:e2 l:c0 l:c1");
  EXPECT_TRUE(h.disp().activeTouchIds().empty());
}

// ---- batching and touch objects ------------------------------------------------------------

TEST(DispatchBatching, SamePhaseEventsOfAFrameFormOneBatch) {
  Harness h;
  h.disp().setMultiTouchEnabled(true);
  std::vector<std::string> batches;
  auto* l = TouchAllAtOnceListener::create();
  auto rec = [&](const char* ph) {
    return [&batches, ph](const std::vector<Touch*>& ts, Event*) {
      // Writes each touch as id(previous>current) with the coordinates cut to whole numbers, so
      // both the grouping and the merged positions show in one string.
      std::string s = ph;
      for (Touch* t : ts)
        s += std::to_string(t->getId()) + "(" + std::to_string(int(t->getPreviousLocation().x)) +
             ">" + std::to_string(int(t->getLocation().x)) + ")";
      batches.push_back(s);
    };
  };
  l->onTouchesBegan = rec("B");
  l->onTouchesMoved = rec("M");
  l->onTouchesEnded = rec("E");
  h.disp().addEventListenerWithSceneGraphPriority(l, h.scene);
  // Down 0, move 0 twice, down 1, move 1, up 0 — all in one frame.
  h.queue(TouchPhase::Began, 0, 10);
  h.queue(TouchPhase::Moved, 0, 20);
  h.queue(TouchPhase::Moved, 0, 30);
  h.queue(TouchPhase::Began, 1, 100);
  h.queue(TouchPhase::Moved, 1, 110);
  h.queue(TouchPhase::Ended, 0, 30);
  h.d.stepFrame();
  // The two moves of finger 0 become one, from 10 to 30, skipping 20. Finger 1 joins the began
  // batch although it was queued after those moves. The ended has 30 on both sides, since the last
  // delivered point was already 30.
  EXPECT_EQ(join(batches), "B0(10>10)1(100>100) M0(10>30)1(100>110) E0(30>30)");
}

TEST(DispatchBatching, TouchKeepsStartPreviousAndViewLocations) {
  Harness h;
  Touch* seen = nullptr;
  Vec2 start, prev, loc, view;
  auto* l = h.one(h.node(h.scene), "l", true);
  // Each move overwrites the copies, so after the second move they hold its values: the start
  // stays (5, 6) and the previous point is that of the first move. The pointer is only compared
  // with null afterwards, not read through.
  l->onTouchMoved = [&](Touch* t, Event*) {
    seen = t;
    start = t->getStartLocation();
    prev = t->getPreviousLocation();
    loc = t->getLocation();
    view = t->getLocationInView();
  };
  h.send(TouchPhase::Began, 0, 5, 6);
  h.send(TouchPhase::Moved, 0, 7, 8);
  h.send(TouchPhase::Moved, 0, 9, 10);
  ASSERT_NE(seen, nullptr);
  EXPECT_EQ(start, Vec2(5, 6));
  EXPECT_EQ(prev, Vec2(7, 8));
  EXPECT_EQ(loc, Vec2(9, 10));
  EXPECT_EQ(view, Vec2(9, 758));
}

// ---- keys --------------------------------------------------------------------------------

TEST(DispatchKeys, EveryKeyboardListenerGetsEveryKeyInPriorityOrder) {
  Harness h;
  // Builds a listener that logs presses as p and releases as r. It copies the name, since the
  // parameter ends with the call.
  auto key = [&](Node* n, const std::string& name) {
    auto* k = KeyboardListener::create();
    k->onKeyPressed = [&h, name](int c, Event*) { h.log.push_back(name + ":p" + std::to_string(c)); };
    k->onKeyReleased = [&h, name](int c, Event*) { h.log.push_back(name + ":r" + std::to_string(c)); };
    h.disp().addEventListenerWithSceneGraphPriority(k, n);
  };
  key(h.node(h.scene, 0), "low");
  key(h.node(h.scene, 1), "high");
  h.disp().queueKey(kKeyBack, true);
  h.disp().queueKey(kKeyBack, false);
  h.d.stepFrame();
  // The press goes to both listeners before the release goes to either. A key is not claimed:
  // "high" getting it first does not keep it from "low".
  EXPECT_EQ(h.take(), "high:p6 low:p6 high:r6 low:r6");
}

// ---- layer switches ---------------------------------------------------------------------

namespace {
struct TapLayer : Layer {
  static TapLayer* create() { return makeAutoreleased<TapLayer>(); }
  // Set by the test right after create() and before touches are switched on; the callbacks use it
  // without a check.
  Log* log = nullptr;
  bool onTouchBegan(Touch*, Event*) override {
    log->push_back("layer:b");
    return true;
  }
  // Logs the number of touches in the batch rather than their ids, so "layer:B1" means one touch.
  void onTouchesBegan(const std::vector<Touch*>& ts, Event*) override {
    log->push_back("layer:B" + std::to_string(ts.size()));
  }
};
}  // namespace

TEST(DispatchLayer, TouchSwitchRegistersExactlyOneNonSwallowingListener) {
  Harness h;
  TapLayer* layer = TapLayer::create();
  layer->log = &h.log;
  h.scene->addChild(layer, 1);
  h.one(h.node(h.scene, 0), "below", true);

  layer->setTouchEnabled(true);
  // The second call must change nothing. A doubled listener would log "layer:b" twice for a touch,
  // and one would be left behind when the switch goes off.
  layer->setTouchEnabled(true);
  auto ls = h.disp().listenersFor(layer);
  ASSERT_EQ(ls.size(), 1u);
  ASSERT_EQ(ls[0]->kind(), EventListener::Kind::TouchOneByOne);
  EXPECT_FALSE(static_cast<TouchOneByOneListener*>(ls[0])->isSwallowTouches());
  h.send(TouchPhase::Began, 0);
  EXPECT_EQ(h.take(), "layer:b below:b0");
  // Touch 0 has to be lifted here. Multi-touch is off by default, so touch 1 further down would be
  // refused while touch 0 was still down.
  h.send(TouchPhase::Ended, 0);
  h.take();

  layer->setTouchEnabled(false);
  layer->setTouchEnabled(false);
  EXPECT_TRUE(h.disp().listenersFor(layer).empty());

  layer->setTouchMode(Layer::TouchMode::AllAtOnce);
  layer->setTouchEnabled(true);
  ls = h.disp().listenersFor(layer);
  ASSERT_EQ(ls.size(), 1u);
  EXPECT_EQ(ls[0]->kind(), EventListener::Kind::TouchAllAtOnce);
  h.send(TouchPhase::Began, 1);
  // The layer lies above the other node but now listens all at once, so the one-by-one listener
  // below it goes first.
  EXPECT_EQ(h.take(), "below:b1 layer:B1");

  // The keypad switch is a flag only.
  layer->setKeypadEnabled(true);
  EXPECT_TRUE(layer->isKeypadEnabled());
  EXPECT_EQ(h.disp().listenersFor(layer).size(), 1u);

  // Cleanup removes the listener; the switch reads off and can be turned on again.
  layer->retain();
  layer->removeFromParent();
  EXPECT_FALSE(layer->isTouchEnabled());
  h.scene->addChild(layer, 1);
  layer->release();
  layer->setTouchEnabled(true);
  EXPECT_EQ(h.disp().listenersFor(layer).size(), 1u);
}

// ---- trace -------------------------------------------------------------------------------

TEST(DispatchTrace, RecordsDeliveredBatchesWithCallsAndClaims) {
  Harness h;
  std::vector<std::string> lines;
  // Keeps only input and key records, so the records of other parts do not disturb the count
  // below. The sink refers to `lines` and is removed before the test reads them.
  int sink = Trace::get().addSink([&](const std::string& l) {
    if (l.find("\"ev\":\"input\"") != std::string::npos ||
        l.find("\"ev\":\"key\"") != std::string::npos)
      lines.push_back(l);
  });
  h.one(h.node(h.scene, 1, "Top"), "t", false);
  h.one(h.node(h.scene, 0, "Low"), "l", true);
  h.send(TouchPhase::Began, 0, 100, 200);
  auto* k = KeyboardListener::create();
  k->onKeyReleased = [](int, Event*) {};
  // Added after the touch has been delivered. The key record names its receiver by node, so "Top"
  // is looked up by the name it was given above.
  h.disp().addEventListenerWithSceneGraphPriority(k, h.scene->getChildByName("Top"));
  h.disp().queueKey(kKeyBack, false);
  h.d.stepFrame();
  h.disp().setEnabled(false);
  h.send(TouchPhase::Ended, 0);  // dropped: no record
  Trace::get().removeSink(sink);
  // One record for the began and one for the key. The ended was sent with input off, and a dropped
  // event leaves no record.
  ASSERT_EQ(lines.size(), 2u);
  // The claims list holds every listener that was offered the touch, in order and with its answer,
  // so the declining "Top" is there next to the claiming "Low".
  EXPECT_NE(lines[0].find("\"phase\":\"began\",\"ids\":[0],\"x\":100,\"y\":200,\"claims\":["
                          "{\"node\":\"Top\",\"kind\":\"one\",\"id\":0,\"claim\":false},"
                          "{\"node\":\"Low\",\"kind\":\"one\",\"id\":0,\"claim\":true}]"),
            std::string::npos)
      << lines[0];
  EXPECT_NE(lines[1].find("\"ev\":\"key\",\"code\":6,\"op\":\"release\",\"to\":[\"Top\"]"),
            std::string::npos)
      << lines[1];
}
