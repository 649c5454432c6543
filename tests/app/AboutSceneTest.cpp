// The about screen: the contact line and the version line.
#include <gtest/gtest.h>

#include "app/AboutScene.h"
#include "app/ScreenFrame.h"
#include "platform/HostDevice.h"
#include "platform/Text.h"
#include "tests/app/ScreensTest.h"

namespace {

using AboutSceneTest = ScreensTest;

TEST_F(AboutSceneTest, ShowsTheContactAndTheVersionTheHostReports) {
  // Each pair is the host's text and the line expected: an empty text falls back to 1.0.0, and a
  // two-part one is shown without a third part added.
  const std::pair<const char*, const char*> versions[] = {{"2.3.4", "v2.3.4"}, {"", "v1.0.0"}, {"1.5", "v1.5"}};
  for (const auto& version : versions) {
    SCOPED_TRACE(version.first);
    platform::HostDevice::getInstance().setVersion(version.first);
    ASSERT_NE(open(AboutScene::create()), nullptr);
    auto* line = dynamic_cast<platform::Text*>(named(AboutScene::VERSION_NAME));
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->getString(), version.second);
    auto* contact = dynamic_cast<platform::Text*>(named(AboutScene::CONTACT_NAME));
    ASSERT_NE(contact, nullptr);
    EXPECT_EQ(contact->getString(), "Email: xiangqi@example.org");
    // Leaving returns to the root scene, so the next version is tested on a newly created screen.
    tap(*named(ScreenFrame::EXIT_NAME));
    EXPECT_EQ(director().getRunningScene(), root);
  }
}

TEST_F(AboutSceneTest, LeavesTheBannerAlone) {
  // Calls made before the screen opens are the baseline; opening it, a second of frames and
  // leaving must add none.
  const size_t before = adsCalls().size();
  open(AboutScene::create());
  director().runFor(1.0f);
  tap(*named(ScreenFrame::EXIT_NAME));
  EXPECT_EQ(adsCalls().size(), before);
}

}  // namespace
