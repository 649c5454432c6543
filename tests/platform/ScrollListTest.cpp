/*
 * Drives the scrolling widgets with calls and scripted touches, then reads back positions, item
 * boxes and events. The fixture supplies a running scene, a builder for vertical lists of 300-high
 * rows and a journal of selection events with the selected index. World y grows upwards, so row 0
 * lies at the top and the inner container's y rises towards 0 as the list scrolls to its end.
 * Animated scrolls need runFor to advance, while jumps take effect inside the call.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Button.h"
#include "platform/Layout.h"
#include "platform/ListView.h"
#include "platform/PageView.h"
#include "platform/ScrollView.h"
#include "platform/TouchScript.h"
#include "tests/platform/WidgetTestSupport.h"

using namespace platform;

namespace {

class ScrollListTest : public WidgetTest {
 protected:
  void SetUp() override {
    WidgetTest::SetUp();
    scene = runScene();
  }
  // Rows are bare layouts. The name is what identifies a row once removals and insertions have
  // shifted the indices.
  Widget* row(float w, float h, const std::string& name) {
    Layout* r = Layout::create();
    r->setContentSize(Size(w, h));
    r->setName(name);
    return r;
  }
  // A 1000 x 1000 vertical list at the origin with `count` rows of 300.
  ListView* list(int count, float margin = 0) {
    ListView* l = ListView::create();
    l->setContentSize(Size(1000, 1000));
    l->setItemsMargin(margin);
    for (int i = 0; i < count; ++i) l->pushBackCustomItem(row(800, 300, "row" + std::to_string(i)));
    // The index is read from the sender while the event is handled, so the journal also shows that
    // the selection is already updated when the event goes out.
    l->addEventListener([this](ListView* sender, ListView::EventType t) {
      journal.push_back((t == ListView::EventType::OnSelectedItemStart ? "start " : "end ") +
                        std::to_string(sender->getCurSelectedIndex()));
    });
    scene->addChild(l);
    return l;
  }
  Scene* scene = nullptr;
  std::vector<std::string> journal;
};

}  // namespace

TEST_F(ScrollListTest, ScrollViewRangeJumpsAndMovedEvent) {
  // The view is not added to the scene, and no frame is run: jumps and their events work without
  // either.
  ScrollView* view = ScrollView::create();
  view->setContentSize(Size(1080, 1920));
  view->setInnerContainerSize(Size(1080, 5000));
  std::vector<float> moved;
  view->addEventListener([&](ScrollView* v, ScrollView::EventType t) {
    if (t == ScrollView::EventType::ContainerMoved) moved.push_back(v->getInnerContainerPosition().y);
  });
  EXPECT_EQ(view->getInnerContainerPosition().y, 1920 - 5000) << "the top shows first";
  view->jumpToBottom();
  view->jumpToPercentVertical(0);
  view->jumpToPercentVertical(50);
  view->jumpToPercentVertical(100);
  // The range runs from 1920 - 5000 = -3080 at the top to 0 at the bottom. 50 percent is therefore
  // -1540, and a larger percentage means a larger y.
  EXPECT_EQ(moved, (std::vector<float>{0, -3080, -1540, 0}));
  // Content goes into the inner container.
  Node* tile = Node::create();
  tile->setName("tile");
  view->addChild(tile);
  EXPECT_EQ(tile->getParent(), view->getInnerContainer());
  // Asking the view finds the tile although its parent is the inner container, so callers need not
  // know about that extra level.
  EXPECT_EQ(view->getChildByName("tile"), tile);
  // The inner container is never smaller than the view.
  view->setInnerContainerSize(Size(100, 100));
  EXPECT_EQ(view->getInnerContainerSize(), Size(1080, 1920));
}

TEST_F(ScrollListTest, AnimatedScrollRunsOnFrameTime) {
  ScrollView* view = ScrollView::create();
  view->setContentSize(Size(1000, 1000));
  view->setInnerContainerSize(Size(1000, 3000));
  scene->addChild(view);
  int ended = 0;
  view->addEventListener([&](ScrollView*, ScrollView::EventType t) {
    if (t == ScrollView::EventType::AutoscrollEnded) ++ended;
  });
  view->scrollToBottom(0.5f, false);
  Director::getInstance().runFor(0.25f);
  // The scroll runs from 1000 - 3000 = -2000 to 0 at an even speed, so half of the 0.5 seconds
  // gives -1000. The tolerance allows for whole frames.
  EXPECT_NEAR(view->getInnerContainerPosition().y, -1000, 1);
  EXPECT_TRUE(view->isAutoScrolling());
  // In total 0.55 seconds have now passed, which is beyond the end: the position must be exactly
  // 0, without overshoot, and the end is reported once.
  Director::getInstance().runFor(0.3f);
  EXPECT_EQ(view->getInnerContainerPosition().y, 0);
  EXPECT_EQ(ended, 1);
}

TEST_F(ScrollListTest, ItemsStackWithOneSpacingAndGravity) {
  ListView* l = list(3, 52);
  // Spacing goes between rows and not around them: 3 * 300 + 2 * 52 = 1004.
  EXPECT_EQ(l->getInnerContainerSize(), Size(1000, 1004));
  // Row 0 hangs from the top at 1004 - 300 = 704, and row 1 follows at 704 - 52 - 300 = 352. The x
  // of 100 is (1000 - 800) / 2, since rows are centred unless a gravity is set.
  EXPECT_EQ(l->getItem(0)->getBoundingBox(), Rect(100, 704, 800, 300));
  EXPECT_EQ(l->getItem(1)->getBoundingBox(), Rect(100, 352, 800, 300));
  // The last spacing set holds for all rows.
  l->setItemsMargin(24);
  // No frame is run after the change, so the list must have its new layout ready by the time an
  // item's box is read.
  EXPECT_EQ(l->getItem(1)->getBoundingBox().getMaxY(), l->getItem(0)->getBoundingBox().getMinY() - 24);
  l->setGravity(ListView::Gravity::Left);
  EXPECT_EQ(l->getItem(2)->getBoundingBox().getMinX(), 0);

  // Indices close up after a removal: row2 moves from 2 to 1.
  l->removeItem(1);
  ASSERT_EQ(l->getItems().size(), 2u);
  EXPECT_EQ(l->getItem(1)->getName(), "row2");
  l->insertCustomItem(row(800, 100, "new"), 0);
  EXPECT_EQ(l->getIndex(static_cast<Widget*>(l->getInnerContainer()->getChildByName("new"))), 0);
  l->removeAllItems();
  EXPECT_TRUE(l->getItems().empty());
  // The rows must leave the inner container as well as the item list, or they would still be
  // drawn.
  EXPECT_EQ(l->getInnerContainer()->getChildrenCount(), 0u);
}

TEST_F(ScrollListTest, HorizontalListCentresItsItemsVertically) {
  ListView* l = ListView::create();
  l->setDirection(ScrollView::Direction::Horizontal);
  l->setGravity(ListView::Gravity::CenterVertical);
  l->setItemsMargin(20);
  l->setContentSize(Size(1000, 300));
  l->pushBackCustomItem(row(200, 100, "a"));
  l->pushBackCustomItem(row(200, 200, "b"));
  // Items start at the left edge, so the second one begins at 200 + 20 = 220. The heights are
  // centred one by one: (300 - 100) / 2 = 100 and (300 - 200) / 2 = 50.
  EXPECT_EQ(l->getItem(0)->getBoundingBox(), Rect(0, 100, 200, 100));
  EXPECT_EQ(l->getItem(1)->getBoundingBox(), Rect(220, 50, 200, 200));
}

TEST_F(ScrollListTest, TappingARowSelectsIt) {
  // Three rows fill 900 of the 1000. As the inner container is at least as large as the view, row
  // 0 spans 700 to 1000 and the 100 left over lies below row 2.
  ListView* l = list(3);
  TouchScript::tap(Point(500, 550));  // row 1 spans 400..700
  EXPECT_EQ(journal, (std::vector<std::string>{"start 1", "end 1"}));
  journal.clear();
  TouchScript::tap(Point(500, 550));  // the selected row again still ends
  EXPECT_EQ(journal, (std::vector<std::string>{"start 1", "end 1"}));
  EXPECT_EQ(l->getCurSelectedIndex(), 1);
}

TEST_F(ScrollListTest, TouchesOnARowsButtonReachTheSelection) {
  ListView* l = list(3);
  Button* filling = Button::create("box_360x260.png");
  // Row 0 has its lower left corner at (100,700), so this centre is (500,850) in the world, where
  // the taps below land.
  filling->setPosition(400, 150);
  int clicks = 0;
  filling->addClickEventListener([&](Widget*) { ++clicks; });
  l->getItem(0)->addChild(filling);
  Button* del = Button::create("rgba_6x4.png");
  // Scaled up to 60 x 40 to give the tap a target. Its centre is (100 + 750, 100 + 150) =
  // (850,250) in the world.
  del->setScale(10);
  del->setPosition(750, 150);
  // Propagation is what carries a button's touches on to the row. The button in row 0 keeps the
  // default and so both clicks and selects.
  del->setPropagateTouchEvents(false);
  int deletes = 0;
  del->addClickEventListener([&](Widget*) { ++deletes; });
  l->getItem(2)->addChild(del);

  TouchScript::tap(Point(500, 850));  // row 0's button
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(journal, (std::vector<std::string>{"start 0", "end 0"}));
  journal.clear();
  TouchScript::tap(Point(850, 250));  // row 2's "del": its touches do not reach the row
  EXPECT_EQ(deletes, 1);
  EXPECT_TRUE(journal.empty());

  l->setTouchEnabled(false);
  TouchScript::tap(Point(500, 850));
  EXPECT_EQ(clicks, 2) << "the row's own button still works";
  EXPECT_TRUE(journal.empty()) << "no selection while the list takes no touches";
}

TEST_F(ScrollListTest, DraggingScrollsAndIsNoSelection) {
  ListView* l = list(6);  // 1800 of rows in a 1000 view
  Button* button = Button::create("box_360x260.png");
  button->setPosition(400, 150);
  int clicks = 0;
  std::vector<std::string> buttonEvents;
  // Types other than canceled and ended go in as empty strings; the test reads just the last
  // entry.
  button->addTouchEventListener([&](Widget*, Widget::TouchEventType t) {
    buttonEvents.push_back(t == Widget::TouchEventType::Canceled ? "canceled"
                           : t == Widget::TouchEventType::Ended  ? "ended"
                                                                 : "");
  });
  button->addClickEventListener([&](Widget*) { ++clicks; });
  l->getItem(0)->addChild(button);
  const float top = l->getInnerContainerPosition().y;
  EXPECT_EQ(top, -800);

  TouchScript::drag(Point(500, 850), Point(500, 1150), 6);  // on the button, then up 300
  EXPECT_EQ(clicks, 0) << "the scroll cancels the press";
  EXPECT_EQ(buttonEvents.back(), "canceled");
  EXPECT_EQ(journal, (std::vector<std::string>{"start 0"})) << "a drag is not a selection end";
  // The exact distance is left open. The content has to follow for more than 200 of the 300
  // dragged and may not pass 0.
  EXPECT_GT(l->getInnerContainerPosition().y, top + 200);
  EXPECT_LE(l->getInnerContainerPosition().y, 0);

  // A drag on a plain row, far past the end: clamped at the bottom.
  journal.clear();
  // The finger travels 1400, more than the whole range of 800, so the position must stop at 0.
  TouchScript::drag(Point(500, 500), Point(500, 1900), 7);
  EXPECT_EQ(l->getInnerContainerPosition().y, 0);
  // The one entry is the start; the scroll suppresses the end.
  EXPECT_EQ(journal.size(), 1u);
  // A small wobble is still a tap.
  journal.clear();
  // Moving 10 across and 5 up stays below what the list counts as a scroll, so start and end are
  // both reported.
  TouchScript::drag(Point(500, 500), Point(510, 505), 2);
  EXPECT_EQ(journal.size(), 2u);
}

TEST_F(ScrollListTest, DefaultItemsAreClonesOfTheModel) {
  ListView* l = list(0);
  Button* model = Button::create("rgba_6x4.png");
  model->setName("btn");
  // The model serves as a pattern and is not an item itself: the list holds two items after two
  // pushes, and they carry the model's name.
  l->setItemModel(model);
  l->pushBackDefaultItem();
  l->pushBackDefaultItem();
  ASSERT_EQ(l->getItems().size(), 2u);
  EXPECT_NE(l->getItem(0), model);
  EXPECT_EQ(l->getItem(1)->getName(), "btn");
}

TEST_F(ScrollListTest, PageViewTurnsAndReportsOnlyNewRestingPages) {
  PageView* pages = PageView::create();
  pages->setContentSize(Size(1080, 1920));
  for (int i = 0; i < 3; ++i) pages->insertPage(Layout::create(), i);
  // Turning touch off stops swipes by the user but not scrollToPage, which the rest of the test
  // relies on.
  pages->setTouchEnabled(false);
  std::vector<int> turned;
  pages->addEventListener([&](PageView* p, PageView::EventType) { turned.push_back(p->getCurrentPageIndex()); });
  scene->addChild(pages);
  EXPECT_EQ(pages->getPageCount(), 3u);
  EXPECT_EQ(pages->getItem(2)->getContentSize(), Size(1080, 1920)) << "pages take the view's size";

  pages->setCurrentPageIndex(0);
  EXPECT_TRUE(turned.empty()) << "setting the index fires nothing";
  pages->scrollToPage(1);
  EXPECT_EQ(pages->getCurrentPageIndex(), 0) << "unchanged until the scroll has moved";
  Director::getInstance().runFor(0.5f);
  EXPECT_EQ(pages->getCurrentPageIndex(), 1);
  EXPECT_EQ(turned, (std::vector<int>{1}));

  pages->scrollToPage(1);  // comes to rest on the page last reported
  Director::getInstance().runFor(0.5f);
  EXPECT_EQ(turned.size(), 1u);

  // Setting the index silently also updates the page last reported. The scroll to 2 then has
  // nothing new to tell, whereas the one to 0 does.
  pages->setCurrentPageIndex(2);
  pages->scrollToPage(2);
  Director::getInstance().runFor(0.5f);
  EXPECT_EQ(turned.size(), 1u) << "page 2 was made the last reported without an event";
  pages->scrollToPage(0);
  Director::getInstance().runFor(0.5f);
  EXPECT_EQ(turned, (std::vector<int>{1, 0}));
}

TEST_F(ScrollListTest, PageButtonsStayClickableWithTheViewsTouchOff) {
  PageView* pages = PageView::create();
  pages->setContentSize(Size(1080, 1920));
  Layout* page = Layout::create();
  Button* next = Button::create("box_360x260.png");
  next->setPosition(540, 300);
  int clicks = 0;
  next->addClickEventListener([&](Widget*) { ++clicks; });
  // The page fills the view and the view sits at the origin, so the button's position is also the
  // world point to tap.
  page->addChild(next);
  pages->addPage(page);
  pages->setTouchEnabled(false);
  scene->addChild(pages);
  TouchScript::tap(Point(540, 300));
  EXPECT_EQ(clicks, 1);
}

TEST_F(ScrollListTest, SwipingAPageViewSnapsToTheNextPage) {
  PageView* pages = PageView::create();
  pages->setContentSize(Size(1000, 1000));
  for (int i = 0; i < 3; ++i) pages->addPage(Layout::create());
  std::vector<int> turned;
  pages->addEventListener([&](PageView* p, PageView::EventType) { turned.push_back(p->getCurrentPageIndex()); });
  scene->addChild(pages);
  // Touch is left on here, unlike in the two tests above. Moving 200 of 1000 is enough to turn the
  // page, and the remaining distance is covered by the animation that runFor plays.
  TouchScript::drag(Point(800, 500), Point(600, 500), 4);  // a fifth of a page to the left
  Director::getInstance().runFor(0.5f);
  EXPECT_EQ(pages->getCurrentPageIndex(), 1);
  // Page 1 rests at -1 * 1000, as the inner container moves left by one width a page.
  EXPECT_EQ(pages->getInnerContainerPosition().x, -1000);
  EXPECT_EQ(turned, (std::vector<int>{1}));
}
