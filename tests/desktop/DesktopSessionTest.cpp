// The host program under a virtual X display: a short scripted session of
// taps and keys through the application, then its screenshots and its log.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "platform/Image.h"
#include "tests/desktop/HostRun.h"
#include "tests/desktop/VirtualDisplay.h"
#include "tests/support/TempDir.h"

namespace {

// Distinct colours (to 4 bits a channel) of a PNG; 0 when it cannot be read.
size_t colourCount(const std::string& path) {
  const std::string bytes = readFile(path);
  platform::Image* image = platform::Image::createWithImageData(std::vector<uint8_t>(bytes.begin(), bytes.end()));
  if (image == nullptr) return 0;
  std::set<int> colours;
  const std::vector<uint8_t>& px = image->getPixels();
  for (size_t i = 0; i + 3 < px.size(); i += 4)
    colours.insert((px[i] >> 4) << 8 | (px[i + 1] >> 4) << 4 | px[i + 2] >> 4);
  image->release();
  return colours.size();
}

// Pixels whose colour differs by more than a faint shade; -1 when the two
// PNGs cannot be read or differ in size.
long differingPixels(const std::string& a, const std::string& b) {
  auto load = [](const std::string& path) {
    const std::string bytes = readFile(path);
    return platform::Image::createWithImageData(std::vector<uint8_t>(bytes.begin(), bytes.end()));
  };
  platform::Image* first = load(a);
  platform::Image* second = load(b);
  long count = -1;
  if (first != nullptr && second != nullptr && first->getPixels().size() == second->getPixels().size()) {
    count = 0;
    const std::vector<uint8_t>& p = first->getPixels();
    const std::vector<uint8_t>& q = second->getPixels();
    for (size_t i = 0; i + 3 < p.size(); i += 4) {
      int distance = 0;
      for (size_t c = 0; c < 3; ++c) distance += std::abs(p[i + c] - q[i + c]);
      if (distance > 48) ++count;
    }
  }
  if (first != nullptr) first->release();
  if (second != nullptr) second->release();
  return count;
}

class DesktopSessionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (display.name().empty()) GTEST_SKIP() << "Xvfb cannot be started";
  }
  // Runs the host with the arguments; its log lands in log().
  int run(const std::string& args, const std::string& data = "data", const char* verbose = "--verbose ",
          const std::string& before = "") {
    const std::string command = before + noLeakChecks() + "SDL_AUDIODRIVER=dummy " + onDisplay() + "'" +
                                std::string(XQ_DESKTOP_EXE) + "' " + verbose + "--data-dir '" + dir.path() + data +
                                "' --output-dir '" + dir.path() + "' " + args + " >'" + dir.path() + "log.txt' 2>&1";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  std::string log() { return readFile(dir.path() + "log.txt"); }

  // The host goes on the test's own X server (a display the server picked).
  std::string onDisplay() const { return "DISPLAY=" + display.name() + " "; }

  TempDir dir;
  VirtualDisplay display;
};

// The welcome screen, the main menu, a move against the computer, home with
// the back key and the exit question cancelled, then the trips to the
// background and back and the close.
TEST_F(DesktopSessionTest, ScriptedSessionFromTheWelcomeThroughAGame) {
  dir.write("session.script",
            "frames 5\n"
            "screenshot welcome.png WelcomeScene\n"
            "wait 3\n"
            "screenshot menu.png MainMenuScene\n"
            "tap 540 901     # Play the Computer\n"
            "wait 1\n"
            "tap 900 660     # h2\n"
            "frames 2\n"
            "tap 540 660     # e2\n"
            "wait 2\n"
            "key back        # home\n"
            "wait 0.5\n"
            "key back        # the exit question\n"
            "wait 0.5\n"
            "screenshot exit.png MainMenuScene\n"
            "tap 298 746     # Cancel\n"
            "wait 0.5\n"
            "minimize\n"
            "restore\n"
            "frames 2\n"
            "close\n");
  ASSERT_EQ(run("--script '" + dir.path() + "session.script'"), 0) << log();
  const std::string text = log();
  const size_t welcome = text.find("Host: scene WelcomeScene");
  const size_t menu = text.find("Host: scene MainMenuScene");
  const size_t game = text.find("Host: scene FightScene");
  const size_t home = text.find("Host: scene MainMenuScene", game);
  ASSERT_NE(welcome, std::string::npos) << text;
  EXPECT_LT(welcome, menu);
  EXPECT_LT(menu, game);
  ASSERT_NE(home, std::string::npos) << text;
  EXPECT_NE(text.find("analytics: LogEventSelectContent(MainMenuScene, FightScene)"), std::string::npos) << text;
  EXPECT_NE(text.find("GL context r8 g8 b8 a8 depth 24 stencil 8 samples 0"), std::string::npos) << text;
  const size_t background = text.find("Life cycle: background");
  const size_t foreground = text.find("Life cycle: foreground");
  const size_t closing = text.rfind("Life cycle: background");
  ASSERT_NE(background, std::string::npos) << text;
  EXPECT_LT(home, background);
  EXPECT_LT(background, foreground);
  // Closing sends the application to the background again before it ends.
  EXPECT_LT(foreground, closing);
  EXPECT_LT(closing, text.find("Life cycle: closing"));
  for (const char* shot : {"welcome.png", "menu.png", "exit.png"})
    EXPECT_GT(colourCount(dir.path() + shot), 100u) << shot;
  EXPECT_NE(readFile(dir.path() + "welcome.png"), readFile(dir.path() + "menu.png"));
  EXPECT_NE(readFile(dir.path() + "menu.png"), readFile(dir.path() + "exit.png"));
}

// The window closed in the middle of a game against the computer: the host
// goes back to the main menu first, so the game keeps itself, and the next
// run plays it on.
TEST_F(DesktopSessionTest, ClosingTheWindowMidGameKeepsTheGameForTheNextRun) {
  const std::string openGame =
      "wait 3\n"
      "tap 540 901     # Play the Computer\n"
      "wait 1\n";
  dir.write("play.script", openGame +
                               "tap 900 660     # h2\n"
                               "frames 2\n"
                               "tap 540 660     # e2\n"
                               "wait 2\n"
                               "screenshot moved.png FightScene\n"
                               "close\n");
  dir.write("resume.script", openGame + "screenshot resumed.png FightScene\nclose\n");
  dir.write("again.script", openGame + "screenshot fresh.png FightScene\nclose\n");
  ASSERT_EQ(run("--script '" + dir.path() + "play.script'"), 0) << log();
  const std::string text = log();
  const size_t game = text.find("Host: scene FightScene");
  const size_t home = text.find("Host: scene MainMenuScene", game);
  ASSERT_NE(home, std::string::npos) << text;
  EXPECT_LT(home, text.find("Life cycle: background")) << text;
  ASSERT_EQ(run("--script '" + dir.path() + "resume.script'"), 0) << log();
  ASSERT_EQ(run("--script '" + dir.path() + "again.script'", "other-data"), 0) << log();
  // The resumed table differs from the moved one in its clock at most; a
  // table of another data directory starts afresh, without the two moves.
  const long resumed = differingPixels(dir.path() + "moved.png", dir.path() + "resumed.png");
  const long fresh = differingPixels(dir.path() + "moved.png", dir.path() + "fresh.png");
  ASSERT_GE(resumed, 0);
  EXPECT_LT(resumed * 3, fresh) << resumed << " " << fresh;
}

// A damaged store is opened read-only: the player hears of it on the main
// menu, and again when the game they leave cannot be kept.
TEST_F(DesktopSessionTest, AStoreThatCannotBeWrittenIsToldToThePlayer) {
  dir.write("data/userdata.db", std::string(8192, 'x'));
  dir.write("play.script",
            "wait 3\n"
            "screenshot menu.png MainMenuScene\n"
            "tap 540 901     # Play the Computer\n"
            "wait 1\n"
            "tap 900 660\n"
            "frames 2\n"
            "tap 540 660\n"
            "wait 2\n"
            "key back\n"
            "frames 3\n"
            "screenshot home.png MainMenuScene\n");
  ASSERT_EQ(run("--script '" + dir.path() + "play.script'"), 0) << log();
  const std::string text = log();
  EXPECT_EQ(text.find("MainMenuScene: saved data in " + dir.path() + "data/ cannot be read or written"),
            text.rfind("MainMenuScene: saved data in "))
      << text;
  EXPECT_NE(text.find("FightScene: the running game could not be kept"), std::string::npos) << text;
}

// Past a file-size limit a write fails (the store and the book copy report
// it) instead of the signal ending the game.
TEST_F(DesktopSessionTest, AFileSizeLimitDoesNotKillTheHost) {
  dir.write("play.script",
            "wait 3\n"
            "tap 540 901     # Play the Computer: the opening book is copied\n"
            "wait 1\n"
            "tap 900 660\n"
            "frames 2\n"
            "tap 540 660\n"
            "wait 2\n");
  ASSERT_EQ(run("--script '" + dir.path() + "play.script'", "data", "--verbose ", "ulimit -f 64; "), 0) << log();
  EXPECT_NE(log().find("Host: scene FightScene"), std::string::npos) << log();
  EXPECT_NE(log().find("Host: exit"), std::string::npos) << log();
}

// The same through a signal to the real process (as a desktop session's
// logout sends it): SIGTERM is a close request too.
TEST_F(DesktopSessionTest, TerminatingTheHostMidGameKeepsTheGame) {
  dir.write("play.script",
            "wait 3\n"
            "tap 540 901     # Play the Computer\n"
            "wait 1\n"
            "tap 900 660\n"
            "frames 2\n"
            "tap 540 660\n"
            "wait 2\n"
            "screenshot moved.png FightScene\n"
            "wait 600        # still playing when the signal comes\n");
  dir.write("resume.script", "wait 3\ntap 540 901\nwait 1\nscreenshot resumed.png FightScene\n");
  const std::string host = "'" + std::string(XQ_DESKTOP_EXE) + "' --verbose --data-dir '" + dir.path() +
                           "data' --output-dir '" + dir.path() + "' --script '" + dir.path() + "play.script'";
  // Inside the double quotes of sh -c, the inner shell's $ are escaped. The
  // screenshot takes its name only once written whole, so the signal follows
  // its appearance at once, while the game is still on.
  const std::string inner = host + " & pid=\\$!; i=0; while [ ! -f '" + dir.path() + "moved.png' ] && " +
                            "[ \\$i -lt 600 ]; do sleep 0.1; i=\\$((i+1)); done; kill -TERM \\$pid; wait \\$pid";
  const std::string command = noLeakChecks() + "SDL_AUDIODRIVER=dummy " + onDisplay() + "timeout 120 sh -c \"" + inner +
                              "\" >'" + dir.path() + "log.txt' 2>&1";
  const int status = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << log();
  const std::string text = log();
  const size_t game = text.find("Host: scene FightScene");
  const size_t closing = text.find("Host: closing: back to the main menu first", game);
  ASSERT_NE(closing, std::string::npos) << text;
  ASSERT_NE(text.find("Host: scene MainMenuScene", closing), std::string::npos) << text;
  ASSERT_EQ(run("--script '" + dir.path() + "resume.script'"), 0) << log();
  const long resumed = differingPixels(dir.path() + "moved.png", dir.path() + "resumed.png");
  ASSERT_GE(resumed, 0);
  EXPECT_LT(resumed, 5000) << resumed;
}

// A script given no --data-dir plays on a temporary store, gone at the end:
// the player's own directory is not touched.
TEST_F(DesktopSessionTest, AScriptKeepsOutOfThePlayersDataDirectory) {
  dir.write("play.script", "wait 3\ntap 540 901\nwait 1\nscreenshot game.png FightScene\n");
  const std::string command = noLeakChecks() + "XDG_DATA_HOME='" + dir.path() + "home' SDL_AUDIODRIVER=dummy " +
                              onDisplay() + "'" + std::string(XQ_DESKTOP_EXE) + "' --output-dir '" + dir.path() +
                              "' --script '" + dir.path() + "play.script' >'" + dir.path() + "log.txt' 2>&1";
  const int status = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << log();
  const std::string text = log();
  const std::string marker = ", data directory ";
  const size_t at = text.find(marker);
  ASSERT_NE(at, std::string::npos) << text;
  const std::string used = text.substr(at + marker.size(), text.find('\n', at) - at - marker.size());
  EXPECT_EQ(used.find(dir.path() + "home"), std::string::npos) << used;
  EXPECT_FALSE(std::filesystem::exists(used)) << used;
  EXPECT_FALSE(std::filesystem::exists(dir.path() + "home/xiangqi"));
}

TEST_F(DesktopSessionTest, FramesThenAScreenshotOfAnyWindowShape) {
  ASSERT_EQ(run("--frames 3 --size 800x500 --software --screenshot wide.png book.pgn"), 0) << log();
  const std::string text = log();
  EXPECT_NE(text.find("renderer software"), std::string::npos) << text;
  EXPECT_NE(text.find("/book.pgn)"), std::string::npos) << text;
  const std::string bytes = readFile(dir.path() + "wide.png");
  platform::Image* image = platform::Image::createWithImageData(std::vector<uint8_t>(bytes.begin(), bytes.end()));
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->getWidth(), 800);
  EXPECT_EQ(image->getHeight(), 500);
  image->release();
  EXPECT_GT(colourCount(dir.path() + "wide.png"), 100u);
}

// A player sees the window, the language, the data directory and where the
// screenshots go; the game's own log waits for --verbose.
TEST_F(DesktopSessionTest, WithoutVerboseOnlyThePlayersLinesArePrinted) {
  ASSERT_EQ(run("--frames 200", "data", ""), 0) << log();
  std::istringstream lines(log());
  int shown = 0;
  for (std::string line; std::getline(lines, line);) {
    EXPECT_EQ(line.rfind("Desktop: ", 0), 0u) << line;
    ++shown;
  }
  EXPECT_LE(shown, 4) << log();
  EXPECT_NE(log().find("Desktop: language "), std::string::npos) << log();
  EXPECT_NE(log().find(", data directory " + dir.path() + "data"), std::string::npos) << log();
  EXPECT_NE(log().find(" window, renderer "), std::string::npos) << log();
  EXPECT_NE(log().find("Desktop: screenshots go to " + dir.path()), std::string::npos) << log();
}

TEST_F(DesktopSessionTest, ABadScriptEndsWithItsError) {
  dir.write("bad.script", "tap 1 2\njump\n");
  EXPECT_EQ(run("--script '" + dir.path() + "bad.script'"), 2);
  EXPECT_NE(log().find("line 2: unknown command \"jump\""), std::string::npos) << log();
}

}  // namespace
