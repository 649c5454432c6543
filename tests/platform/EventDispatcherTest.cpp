/*
 * Checks who hears an event and in which order: named events with their payloads, touches and the
 * back key. The fixture runs an empty scene, and its helpers register listeners that write to a
 * shared journal; a test then sends events or plays touches and compares the journal. Some tests
 * remove listeners or nodes from inside a callback, where the dispatcher has to keep alive what it
 * is still calling.
 */
#include <gtest/gtest.h>

#include <utility>

#include "platform/CustomListener.h"
#include "platform/Director.h"
#include "platform/KeyboardListener.h"
#include "platform/ReleasePool.h"
#include "platform/Scene.h"
#include "platform/TouchListener.h"
#include "platform/TouchScript.h"
#include "tests/platform/ProbeNode.h"
#include "tests/support/PlatformTest.h"

using namespace platform;

namespace {

class EventDispatcherTest : public PlatformTest {
 protected:
  void SetUp() override {
    PlatformTest::SetUp();
    scene = Scene::create();
    director.runWithScene(scene);
    director.step();
  }
  EventDispatcher& events() { return director.getEventDispatcher(); }
  void listen(const std::string& name, const std::string& who) {
    events().addCustomListener(name, [this, who](CustomEvent&) { journal.push_back(who); });
  }
  // A node on stage with a touch listener that writes what it hears.
  TouchListener* touchable(Node* parent, const std::string& name, bool claims, bool swallows, int z = 0) {
    Node* node = Node::create();
    parent->addChild(node, z, name);
    TouchListener* l = TouchListener::create();
    l->setSwallowTouches(swallows);
    // What onBegan returns decides whether the listener claims the touch; without a claim it hears
    // neither the moves nor the end.
    l->onBegan = [this, name, claims](const Touch&) {
      journal.push_back(name + " began");
      return claims;
    };
    l->onMoved = [this, name](const Touch&) { journal.push_back(name + " moved"); };
    l->onEnded = [this, name](const Touch&) { journal.push_back(name + " ended"); };
    events().addTouchListenerForNode(l, node);
    return l;
  }

  Director& director = Director::getInstance();
  Scene* scene = nullptr;
  std::vector<std::string> journal;
};

}  // namespace

TEST_F(EventDispatcherTest, NamedListenersRunInTheOrderAdded) {
  listen("EV_TURN", "scene");
  listen("EV_TURN", "header");
  listen("EV_OTHER", "other");
  listen("EV_TURN", "game layer");
  events().dispatchCustomEvent("EV_TURN");
  EXPECT_EQ(journal, (std::vector<std::string>{"scene", "header", "game layer"}));
}

TEST_F(EventDispatcherTest, PayloadsTellAMissingTextFromAnEmptyOne) {
  std::vector<std::string> seen;
  events().addCustomListener("EV_TIP", [&](CustomEvent& e) {
    // text() is null for a number as well as for no payload at all, so the number has to be tried
    // before the event is called missing.
    if (e.text() == nullptr) seen.push_back(e.number() ? "number " + std::to_string(*e.number()) : "missing");
    else seen.push_back("text [" + *e.text() + "]");
  });
  const std::string empty;
  const std::string move = "h2e2";
  int level = 5;
  events().dispatchCustomEvent("EV_TIP");
  events().dispatchCustomEvent("EV_TIP", &empty);
  events().dispatchCustomEvent("EV_TIP", &move);
  events().dispatchCustomEvent("EV_TIP", &level);
  EXPECT_EQ(seen, (std::vector<std::string>{"missing", "text []", "text [h2e2]", "number 5"}));
}

TEST_F(EventDispatcherTest, RemovalByNameRemovesEveryListenerOfThatName) {
  listen("EV_REGRET", "player");
  listen("EV_REGRET", "header view");
  listen("EV_KEEP", "kept");
  events().removeCustomListeners("EV_REGRET");
  events().dispatchCustomEvent("EV_REGRET");
  events().dispatchCustomEvent("EV_KEEP");
  EXPECT_EQ(journal, std::vector<std::string>{"kept"});
  EXPECT_EQ(events().countCustomListeners("EV_REGRET"), 0u);
}

// Removed during a dispatch: not called later in it. Added during a
// dispatch: first called by the next one.
TEST_F(EventDispatcherTest, ListenersChangedDuringADispatchTakeEffectSafely) {
  CustomListener* second = nullptr;
  events().addCustomListener("EV_RESET", [&](CustomEvent&) {
    journal.push_back("first");
    // The exchange below clears the pointer, so the second dispatch ends here; otherwise it would
    // remove the same listener twice and add one more.
    if (second == nullptr) return;
    events().removeListener(std::exchange(second, nullptr));
    listen("EV_RESET", "added");
  });
  second = events().addCustomListener("EV_RESET", [&](CustomEvent&) { journal.push_back("second"); });
  ReleasePool::getInstance().drain();  // only the dispatcher holds the listeners now
  events().dispatchCustomEvent("EV_RESET");
  EXPECT_EQ(journal, std::vector<std::string>{"first"});
  journal.clear();
  events().removeCustomListeners("EV_NONE");
  events().dispatchCustomEvent("EV_RESET");
  EXPECT_EQ(journal, (std::vector<std::string>{"first", "added"}));
}

TEST_F(EventDispatcherTest, RemovingEveryListenerOfTheNameInsideItsDispatchIsSafe) {
  events().addCustomListener("EV_SWITCH", [&](CustomEvent&) {
    journal.push_back("first");
    // This also removes the listener that is running, so the dispatcher has to hold it until the
    // callback returns.
    events().removeCustomListeners("EV_SWITCH");
  });
  listen("EV_SWITCH", "second");
  ReleasePool::getInstance().drain();
  events().dispatchCustomEvent("EV_SWITCH");
  EXPECT_EQ(journal, std::vector<std::string>{"first"});
}

TEST_F(EventDispatcherTest, ListenersOfADestroyedOwnerAreGone) {
  Node* owner = Node::create();
  events().addCustomListener(
      "EV_GAMEOVER", [&](CustomEvent&) { journal.push_back("owner heard"); }, owner);
  // The owner was never given a parent, so draining the pool destroys it, and its listener has to
  // go with it.
  ReleasePool::getInstance().drain();
  events().dispatchCustomEvent("EV_GAMEOVER");
  EXPECT_TRUE(journal.empty());
  EXPECT_EQ(events().countCustomListeners("EV_GAMEOVER"), 0u);
}

// Touches go to the topmost node first; a swallowing claim hides the touch
// from the nodes below.
TEST_F(EventDispatcherTest, TouchesReachTheTopmostNodeFirstAndSwallowingStopsThem) {
  // The board claims without swallowing and lies lowest. The button, with z 1, hears the touch
  // before its sibling with z 0; it claims but lets the touch through, and the popup then swallows
  // it, so the board hears nothing.
  touchable(scene, "board", true, false);
  Node* popup = Node::create();
  scene->addChild(popup);
  touchable(popup, "popup", true, true);
  touchable(popup, "button", true, false, 1);
  TouchScript::tap(Point(10, 10));
  EXPECT_EQ(journal, (std::vector<std::string>{"button began", "popup began", "button ended", "popup ended"}));
}

TEST_F(EventDispatcherTest, OnlyClaimingListenersHearMovesAndEnds) {
  touchable(scene, "below", true, false);
  // Added later at the same z, this node lies on top and is asked first; it refuses, so the move
  // and the end go only to the one below.
  touchable(scene, "above", false, false);
  TouchScript::drag(Point(0, 0), Point(0, 100), 1);
  EXPECT_EQ(journal, (std::vector<std::string>{"above began", "below began", "below moved", "below ended"}));
}

TEST_F(EventDispatcherTest, FixedPrioritiesSurroundTheSceneGraph) {
  touchable(scene, "node", false, false);
  // Priorities below 0 come before the listener tied to a node and those above 0 after it, from
  // low to high. They are added out of order here, and no listener claims, so the touch runs
  // through them all.
  for (int priority : {5, -3, 1, -7}) {
    TouchListener* l = TouchListener::create();
    l->onBegan = [this, priority](const Touch&) {
      journal.push_back("fixed " + std::to_string(priority));
      return false;
    };
    events().addTouchListenerAtPriority(l, priority);
  }
  TouchScript::tap(Point());
  EXPECT_EQ(journal, (std::vector<std::string>{"fixed -7", "fixed -3", "node began", "fixed 1", "fixed 5"}));
}

TEST_F(EventDispatcherTest, DisabledHiddenAndOffStageListenersHearNothing) {
  TouchListener* disabled = touchable(scene, "disabled", true, false);
  disabled->setEnabled(false);
  Node* hiddenParent = Node::create();
  hiddenParent->setVisible(false);
  scene->addChild(hiddenParent);
  // This node is itself visible; that its parent is hidden has to be enough to silence it.
  touchable(hiddenParent, "hidden", true, true);
  Node* offStage = Node::create();
  // The reference keeps the parentless node alive, so its silence comes from being off stage and
  // not from being destroyed.
  RefPtr<Node> keep(offStage);
  touchable(offStage, "off stage", true, true);
  touchable(scene, "live", true, false);
  TouchScript::tap(Point());
  EXPECT_EQ(journal, (std::vector<std::string>{"live began", "live ended"}));

  journal.clear();
  disabled->setEnabled(true);
  TouchScript::tap(Point());
  EXPECT_EQ(journal, (std::vector<std::string>{"live began", "disabled began", "live ended", "disabled ended"}));
}

// A widget whose own callback deletes it lives until the callback returns.
TEST_F(EventDispatcherTest, ANodeRemovedByItsOwnCallbackLivesUntilItReturns) {
  ProbeNode* checkBox = ProbeNode::create(&journal, "check box");
  scene->addChild(checkBox);
  TouchListener* l = TouchListener::create();
  l->onBegan = [](const Touch&) { return true; };
  l->onEnded = [&](const Touch&) {
    // The check box leaves the scene while its own handler runs. The next line still reads its
    // name, which works only if the dispatcher holds the node until the handler returns.
    scene->removeAllChildren();  // a restart from inside the handler
    journal.push_back("handler still sees " + checkBox->getName());
  };
  events().addTouchListenerForNode(l, checkBox);
  TouchScript::tap(Point());
  EXPECT_EQ(journal, (std::vector<std::string>{"handler still sees check box", "check box destroyed"}));

  journal.clear();
  TouchScript::tap(Point());
  EXPECT_TRUE(journal.empty()) << "the destroyed node's listener is gone";
}

TEST_F(EventDispatcherTest, ANodeRemovedDuringATouchHearsNoMore) {
  touchable(scene, "menu", true, false);
  TouchScript::touchDown(Point());
  director.step();
  // The menu has claimed the touch but is gone before the finger lifts, so the end must reach
  // nobody.
  scene->removeChildByName("menu");
  TouchScript::touchUp(Point());
  director.step();
  EXPECT_EQ(journal, std::vector<std::string>{"menu began"});
}

TEST_F(EventDispatcherTest, TheBackKeyReachesKeyboardListenersOnRelease) {
  KeyboardListener* l = KeyboardListener::create();
  // Only the release callback is set, so the one entry shows that a press of the back key leads to
  // a single release.
  l->onKeyReleased = [this](KeyCode key) { journal.push_back(key == KeyCode::Back ? "back" : "other"); };
  events().addKeyboardListenerForNode(l, scene);
  TouchScript::pressBack();
  EXPECT_EQ(journal, std::vector<std::string>{"back"});
}
