/*
 * Checks how a text script becomes a list of frames, each holding input actions and screenshots,
 * and how bad input is refused with a message. Parsing takes the frame length, so waits in seconds
 * turn into frame counts without a clock. The tests look at both the order of actions and the
 * frame each one lands in.
 */
#include "desktop/AutomationScript.h"

#include <gtest/gtest.h>

namespace {

using Kind = AutomationScript::Action::Kind;
// Seconds per frame; at this step a wait of 0.1 s gives 0.1 * 30 = 3 frames.
constexpr float kStep = 1.0f / 30;

// Flattens the actions of the frames into one list in order. Frames without input leave no trace
// in it, so waits have to be checked through the frame count.
std::vector<Kind> kinds(const AutomationScript& script) {
  std::vector<Kind> out;
  for (const auto& frame : script.frames()) {
    for (const auto& action : frame.input) out.push_back(action.kind);
  }
  return out;
}

TEST(AutomationScriptTest, UnrollsCommandsIntoFrames) {
  AutomationScript script;
  std::string error;
  ASSERT_TRUE(
      script.parse("# a session\n"
                   "wait 0.1   # three frames of 1/30 s\n"
                   "tap 540 960\n"
                   "screenshot a.png MainMenuScene\n"
                   "drag 0 0 100 50 2\n"
                   "key back\n"
                   "type Hi #1 象\n"
                   "backspace 2\n"
                   "frames 1\n"
                   "screenshot b.png FightScene\n",
                   kStep, error))
      << error;
  // Indices below follow from the commands: wait fills 0 to 2, tap 3 and 4, drag 5 to 8, key 9 and
  // 10, type 11, backspace 12 and 13, frames 14.
  const auto& f = script.frames();
  // 3 waits, 2 tap, 4 drag, 2 key, 1 text, 2 backspace, 1 frame
  ASSERT_EQ(f.size(), 15u);
  EXPECT_EQ(kinds(script), (std::vector<Kind>{Kind::TouchDown, Kind::TouchUp, Kind::TouchDown, Kind::TouchMove,
                                              Kind::TouchMove, Kind::TouchUp, Kind::KeyDown, Kind::KeyUp, Kind::Text,
                                              Kind::Backspace, Kind::Backspace}));
  // The screenshot follows the frame of the release.
  using Shot = AutomationScript::Screenshot;
  EXPECT_EQ(f[4].screenshots, std::vector<Shot>{(Shot{"a.png", "MainMenuScene"})});
  EXPECT_EQ(f[14].screenshots, std::vector<Shot>{(Shot{"b.png", "FightScene"})});
  EXPECT_FLOAT_EQ(f[3].input[0].point.x, 540);
  EXPECT_FLOAT_EQ(f[3].input[0].point.y, 960);
  // Drag moves are spread evenly and end on the target.
  EXPECT_FLOAT_EQ(f[6].input[0].point.x, 50);
  // With 2 moves from (0, 0) to (100, 50), the first goes halfway, to (50, 25); the release in
  // frame 8 stays at the target.
  EXPECT_FLOAT_EQ(f[6].input[0].point.y, 25);
  EXPECT_FLOAT_EQ(f[8].input[0].point.x, 100);
  // A typed text keeps its '#' and what follows.
  EXPECT_EQ(f[11].input[0].text, "Hi #1 象");
}

TEST(AutomationScriptTest, LifeCycleAndWindowCommands) {
  AutomationScript script;
  std::string error;
  ASSERT_TRUE(script.parse("resize 900 600\nminimize\nrestore\nad rewarded\nclose\n", kStep, error)) << error;
  EXPECT_EQ(kinds(script), (std::vector<Kind>{Kind::Resize, Kind::Minimize, Kind::Restore, Kind::Ad, Kind::Close}));
  // Each of these commands takes one frame, so ad, the fourth, is at index 3. Its argument travels
  // in text, while resize carries width and height in point.
  EXPECT_EQ(script.frames()[3].input[0].text, "rewarded");
  EXPECT_FLOAT_EQ(script.frames()[0].input[0].point.x, 900);
  EXPECT_FLOAT_EQ(script.frames()[0].input[0].point.y, 600);
}

// A screenshot attaches to the frame before it; with none there, parsing must add an empty one to
// hold it.
TEST(AutomationScriptTest, AScreenshotFirstGetsAFrameOfItsOwn) {
  AutomationScript script;
  std::string error;
  ASSERT_TRUE(script.parse("screenshot first.png WelcomeScene\n", kStep, error));
  ASSERT_EQ(script.frames().size(), 1u);
  EXPECT_TRUE(script.frames()[0].input.empty());
}

TEST(AutomationScriptTest, ErrorsNameTheLine) {
  struct Case {
    const char* source;
    const char* error;
  };
  const Case cases[] = {
      {"tap 1\n", "line 1: tap wants X Y"},
      {"wait 1\ntap a b\n", "line 2: tap wants X Y"},
      {"\n\njump 3\n", "line 3: unknown command \"jump\""},
      {"key home\n", "line 1: key wants back, enter or menu"},
      {"drag 0 0 1 1 0\n", "line 1: drag: MOVES is a number from 1 to 1000"},
      {"wait -1\n", "line 1: wait wants one number"},
      {"frames 2.5\n", "line 1: frames: too long or not whole"},
      {"resize 10 10\n", "line 1: resize wants W H (64 to 8192)"},
      {"screenshot\n", "line 1: screenshot wants a file name and the scene it shows"},
      {"screenshot a.png\n", "line 1: screenshot wants a file name and the scene it shows"},
      {"minimize now\n", "line 1: minimize takes nothing"},
      {"tap 1 nan\n", "line 1: tap wants X Y"},
      {"ad banner\n", "line 1: ad wants video or rewarded"},
  };
  for (const Case& c : cases) {
    // A new script for each case keeps frames of an earlier one from hiding a failure.
    AutomationScript script;
    std::string error;
    EXPECT_FALSE(script.parse(c.source, kStep, error)) << c.source;
    EXPECT_EQ(error, c.error) << c.source;
    // A failed parse leaves no frames, even when earlier lines were good, as with the valid wait
    // before "tap a b".
    EXPECT_TRUE(script.frames().empty());
  }
}

TEST(AutomationScriptTest, MissingFileIsAnError) {
  AutomationScript script;
  std::string error;
  EXPECT_FALSE(script.load("/nonexistent/session.script", kStep, error));
  // A file that cannot be read is reported by its path, without a line number.
  EXPECT_EQ(error, "cannot read /nonexistent/session.script");
}

}  // namespace
