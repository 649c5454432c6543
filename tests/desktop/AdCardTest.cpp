/*
 * Drives an AdCard with hand-fed time steps and taps, checking what it shows, which taps it takes
 * and what it reports on closing. The show helper runs the bridge's cache and show calls with an
 * update after each, and closeButton finds where to tap. Each test builds its own card, so no
 * countdown carries over.
 */
#include "desktop/AdCard.h"

#include <gtest/gtest.h>

#include "platform/Director.h"
#include "platform/FileUtils.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "tests/support/PlatformTest.h"

using platform::HostTable;
using platform::LogCapture;
using platform::Point;

namespace {

class AdCardTest : public PlatformTest {
 protected:
  void SetUp() override {
    PlatformTest::SetUp();
    platform::FileUtils::getInstance()->setAssetRoot(std::string(XQ_SOURCE_DIR) + "/assets");
  }
  // Loads and shows a placement, as the game's Ads does through the bridge.
  void show(AdCard& card, const char* type) {
    const HostTable table{{"placementId", "unit-1"}, {"adsType", type}};
    card.bridge().cacheAds(table);
    // This step of 0.2 s outlasts the 0.1 s that the tests give as the card's first timing, so the
    // placement is cached before it is shown.
    card.update(0.2f);
    card.bridge().showAds(table);
    card.update(0);
  }
  // Finds the button by its empty name and z-order 2, so the card must be up and keep that layout.
  // Returns the centre in world space, or (-1, -1) when no child matches.
  Point closeButton(AdCard& card) {
    platform::Node* overlay = card.overlay();
    for (platform::Node* child : overlay->getChildren()) {
      if (child->getName().empty() && child->getLocalZOrder() == 2) {
        return child->convertToWorldSpace(Point(child->getContentSize().width / 2, child->getContentSize().height / 2));
      }
    }
    return Point(-1, -1);
  }
};

TEST_F(AdCardTest, RewardedCardCountsDownAndClosesFromItsButton) {
  AdCard card({0.1f, 2.0f});
  EXPECT_EQ(card.overlay(), nullptr);
  show(card, "3");
  ASSERT_TRUE(card.isUp());
  ASSERT_NE(card.overlay(), nullptr);
  card.update(0.5f);
  // Seconds are rounded up: of 2.0 s, 1.5 are left here and read as 2, then 0.5 read as 1.
  EXPECT_EQ(card.getMessage(), "Rewarded video: the reward comes in 2 s");
  card.update(1.0f);
  EXPECT_EQ(card.getMessage(), "Rewarded video: the reward comes in 1 s");
  card.update(1.0f);
  EXPECT_EQ(card.getMessage(), "Reward earned: close the card to collect it.");
  // A tap anywhere else is taken by the card and does nothing.
  EXPECT_TRUE(card.tap(Point(540, 960)));
  EXPECT_TRUE(card.isUp());
  LogCapture log;
  EXPECT_TRUE(card.tap(closeButton(card)));
  EXPECT_FALSE(card.isUp());
  // The log is read only after this wait, since the report may arrive later than the tap.
  card.bridge().waitUntilReported();
  EXPECT_TRUE(log.contains("nativeOnAdsCallback(3 rewarded video closed)"));
  EXPECT_FALSE(card.tap(Point(540, 960)));
}

TEST_F(AdCardTest, CardCoversTheVisibleAreaOfAnyWindow) {
  platform::Director::getInstance().setFrameSize(platform::Size(1000, 500));  // wide: a band of the design shows
  AdCard card({0.1f, 2.0f});
  show(card, "2");
  ASSERT_TRUE(card.isUp());
  const platform::Rect visible = platform::Director::getInstance().getVisibleRect();
  platform::Node* backdrop = card.overlay()->getChildByName("backdrop");
  EXPECT_EQ(backdrop->getBoundingBox(), visible);
  const Point close = closeButton(card);
  EXPECT_TRUE(visible.containsPoint(close));
  EXPECT_GT(close.y, visible.getMidY());
  card.close();
  EXPECT_FALSE(card.isUp());
}

}  // namespace
