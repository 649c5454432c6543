/*
 * Checks a scrolling choice menu and two full-screen notices by measuring their layout and then
 * tapping them. A choice is not answered within the tap: the menu first leaves the scene and the
 * callback runs on a later frame, so the test steps the director before it expects an answer. The
 * notices offer no choice and go on the first touch. A touchesBelow of 0 shows that the closing
 * touches were not passed on to what lies underneath.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Button.h"
#include "platform/ImageView.h"
#include "platform/Log.h"
#include "platform/SceneInspector.h"
#include "platform/Text.h"
#include "platform/TextureCache.h"
#include "tests/ui/UiTest.h"
#include "ui/PopupMenu.h"
#include "ui/SaveIndicator.h"
#include "ui/ShareFileIndicator.h"

using platform::Point;
using platform::Size;
using platform::TouchScript;

namespace {

class PopupMenuTest : public UiTest {
 protected:
  // The callback reads menu without a null check, so a test that makes a choice must first store
  // the returned pointer there.
  PopupMenu* showMenu(int count) {
    std::vector<std::string> items;
    for (int i = 0; i < count; ++i) items.push_back("Item " + std::to_string(i));
    return show(PopupMenu::create(items, [this](int index) {
      chosen.push_back(index);
      menuInSceneAtAnswer = menu->getParent() != nullptr;
    }));
  }
  PopupMenu* menu = nullptr;
  std::vector<int> chosen;
  // Starts as true so that the false expected later can come from the callback alone.
  bool menuInSceneAtAnswer = true;
};

}  // namespace

TEST_F(PopupMenuTest, ListIsAsHighAsItsItemsUpToHalfTheWindow) {
  runScene();
  // Items are 150 high with 50 between them, so three need 550. Six would need 6 * 150 + 5 * 50 =
  // 1150 and are held to 960, half of the 1920 high window.
  const struct {
    int items;
    float height;
  } cases[] = {{1, 150}, {3, 3 * 150 + 2 * 50}, {6, 960}, {12, 960}};
  for (const auto& c : cases) {
    PopupMenu* m = showMenu(c.items);
    platform::ListView* list = m->getListView();
    EXPECT_EQ(list->getContentSize(), Size(880, c.height)) << c.items;
    EXPECT_EQ(m->getInnerBox()->getContentSize(), Size(880 + 100, c.height + 100));
    EXPECT_EQ(list->getItemsMargin(), 50);
    EXPECT_TRUE(list->isBounceEnabled());
    EXPECT_FALSE(list->isScrollBarEnabled());
    auto* first = static_cast<platform::Button*>(list->getItem(0));
    EXPECT_EQ(first->getTitleFontSize(), 35);
    EXPECT_EQ(first->getTitleText(), "Item 0");
    m->removeFromParent();
  }
}

TEST_F(PopupMenuTest, ChoiceGoesAndAnswersOnALaterFrameOnce) {
  runScene();
  menu = showMenu(3);
  platform::LogCapture log;
  const Point second = centreOf(*menu->getListView()->getItem(1));
  TouchScript::tap(second);
  EXPECT_TRUE(log.contains("select start index = 1"));
  EXPECT_TRUE(log.contains("select end index = 1"));
  EXPECT_TRUE(chosen.empty()) << "deferred even though the event came on the main thread";
  // The first choice is still waiting for its answer here, so this one has to be dropped;
  // otherwise index 2 would be reported as well or instead.
  TouchScript::tap(centreOf(*menu->getListView()->getItem(2)));  // before the posted answer
  director().step();
  EXPECT_EQ(chosen, std::vector<int>{1});
  EXPECT_FALSE(menuInSceneAtAnswer) << "removed first, then answered";
  EXPECT_EQ(menu->getParent(), nullptr);
  director().runFrames(3);
  EXPECT_EQ(chosen.size(), 1u);
  EXPECT_EQ(touchesBelow, 0);
}

TEST_F(PopupMenuTest, TallListScrolls) {
  runScene();
  menu = showMenu(12);
  platform::ListView* list = menu->getListView();
  // Twelve items need 12 * 150 + 11 * 50 = 2350 in a 960 high list, so there is room to scroll.
  // Dragging up by 400 must raise the inner container.
  const float before = list->getInnerContainerPosition().y;
  const Point middle = centreOf(*list);
  TouchScript::drag(middle, middle + Point(0, 400), 8);
  EXPECT_GT(list->getInnerContainerPosition().y, before);
  EXPECT_TRUE(chosen.empty()) << "a drag is no choice";
}

namespace {

class NoticeTest : public UiTest {};

// Works for a type that offers getInnerBox and getDimLayer. A failed ASSERT returns from this
// helper only, so the calling test still goes on with its taps.
template <class Notice>
void expectNotice(Notice* notice, const std::string& heading, const std::string& picture) {
  platform::VBox* box = notice->getInnerBox();
  EXPECT_EQ(box->getContentSize(), Size(1080, 1920));
  EXPECT_EQ(box->getLayoutType(), platform::Layout::Type::Absolute);
  EXPECT_EQ(box->getBackGroundImage(), nullptr);
  auto texts = platform::SceneInspector::findAllOf<platform::Text>(*box);
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts[0]->getString(), heading);
  EXPECT_EQ(texts[0]->getFontSize(), 80);
  EXPECT_EQ(texts[0]->getTextColor(), platform::Color(240, 213, 172, 255));
  EXPECT_EQ(texts[0]->getAnchorPoint(), Point(0.5f, 1));
  EXPECT_EQ(texts[0]->getPosition(), Point(540, 1780));
  EXPECT_LE(texts[0]->getContentSize().width, 900);
  EXPECT_EQ(texts[1]->getString(), "Tap to continue");
  EXPECT_EQ(texts[1]->getFontSize(), 48);
  EXPECT_EQ(texts[1]->getPosition(), Point(540, 62));
  auto images = platform::SceneInspector::findAllOf<platform::ImageView>(*box);
  ASSERT_EQ(images.size(), 1u);
  // The comparison relies on the cache returning one and the same texture for a path.
  EXPECT_EQ(images[0]->getTexture(), platform::TextureCache::getInstance().addImage(picture));
  EXPECT_EQ(images[0]->getPosition(), Point(540, 840));

  // The dimming fades in over time, so its final opacity is read after 0.3 seconds.
  platform::Director::getInstance().runFor(0.3f);
  EXPECT_EQ(notice->getDimLayer()->getOpacity(), 229);
}

}  // namespace

TEST_F(NoticeTest, SaveAndShareNoticesCloseOnTheFirstTouchAnywhere) {
  runScene();
  SaveIndicator* saved = show(SaveIndicator::create());
  expectNotice(saved, "Game record saved. You will find it in Research.", "common/B6savebook.png");
  TouchScript::tap(Point(30, 30));
  EXPECT_EQ(saved->getParent(), nullptr);
  EXPECT_EQ(touchesBelow, 0);

  ShareFileIndicator* shared = show(ShareFileIndicator::create());
  expectNotice(shared, "PGN is a plain text format for recording games that other chess programs can read.",
               "common/B6ShareBook.png");
  // Two touches in one frame: the notice goes once, the second touch is
  // still swallowed by it.
  TouchScript::touchDown(Point(540, 960), 0);
  TouchScript::touchDown(Point(100, 100), 1);
  director().step();
  EXPECT_EQ(shared->getParent(), nullptr);
  EXPECT_EQ(touchesBelow, 0);
  // Both fingers are lifted so that no touch is left open when the test ends.
  TouchScript::touchUp(Point(540, 960), 0);
  TouchScript::touchUp(Point(100, 100), 1);
  director().step();
}
