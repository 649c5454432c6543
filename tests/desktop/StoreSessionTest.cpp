// The host program against a store it cannot write: the data directory made
// read-only, or a small file system filled to the last block, each in a
// mount namespace of the test's own (no privilege on the machine needed).
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "tests/desktop/HostRun.h"
#include "tests/desktop/VirtualDisplay.h"
#include "tests/support/TempDir.h"

namespace {

int countLines(const std::string& text, const std::string& start, const std::string& end) {
  std::istringstream lines(text);
  int count = 0;
  for (std::string line; std::getline(lines, line);) {
    const size_t at = line.find(start);
    if (at != std::string::npos && line.find(end, at + start.size()) != std::string::npos) ++count;
  }
  return count;
}

int count(const std::string& text, const std::string& part) { return countLines(text, part, ""); }

bool canMountPrivately() { return std::system("unshare -rm true >/dev/null 2>&1") == 0; }

class StoreSessionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (display.name().empty()) GTEST_SKIP() << "Xvfb cannot be started";
    if (!canMountPrivately()) GTEST_SKIP() << "no private mount namespace here (unshare -rm)";
  }

  // Runs the host on `data` with the script, after `mounts` (shell lines run
  // as root of a private mount namespace); the log lands in log().
  int run(const std::string& script, const std::string& mounts = "") {
    const std::string host = "'" + std::string(XQ_DESKTOP_EXE) + "' --verbose --data-dir '" + data() +
                             "' --output-dir '" + dir.path() + "' --script '" + dir.write("play.script", script) + "'";
    dir.write("run.sh", "set -e\n" + mounts + "exec " + host + "\n");
    const std::string command = noLeakChecks() + "DISPLAY=" + display.name() +
                                " SDL_AUDIODRIVER=dummy unshare -rm sh '" + dir.path() + "run.sh' >'" + dir.path() +
                                "log.txt' 2>&1";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  std::string log() const { return readFile(dir.path() + "log.txt"); }
  std::string data() const { return dir.path() + "data"; }

  // A game against the computer with a move of the player's, left for the
  // main menu: the store keeps it.
  void keepAGame() {
    ASSERT_EQ(run("wait 3\n"
                  "tap 540 901     # Play the Computer\n"
                  "wait 2\n"
                  "tap 900 660     # h2\n"
                  "frames 2\n"
                  "tap 540 660     # e2\n"
                  "wait 2\n"
                  "key back        # home: the game is kept\n"
                  "wait 1\n"
                  "close\n"),
              0)
        << log();
    ASSERT_EQ(count(log(), "could not be kept"), 0) << log();
  }

  // The kept game is resumed and played on, the player leaves (the game
  // cannot be kept), and opens the game again in the same run: a new game,
  // not the old position once more, and the store's state told once.
  void resumeLeaveAndComeBack(const std::string& mounts) {
    ASSERT_EQ(run("wait 3\n"
                  "tap 540 901     # Play the Computer: the kept game comes back\n"
                  "wait 2\n"
                  "tap 180 420     # b0\n"
                  "frames 2\n"
                  "tap 300 660     # c2\n"
                  "wait 2\n"
                  "key back        # home: it cannot be kept\n"
                  "wait 1\n"
                  "tap 540 901     # Play the Computer again\n"
                  "wait 2\n"
                  "screenshot again.png FightScene\n"
                  "key back\n"
                  "wait 1\n"
                  "close\n",
                  mounts),
              0)
        << log();
    const std::string text = log();
    EXPECT_EQ(count(text, "Host: scene FightScene"), 2) << text;
    EXPECT_EQ(countLines(text, "FightScene: kept game ", " is resumed"), 1) << text;
    EXPECT_EQ(countLines(text, "FightScene: kept game ", " was played on already in this run"), 1) << text;
    EXPECT_EQ(count(text, "FightScene: the running game could not be kept"), 1) << text;
    EXPECT_EQ(count(text, "MatchNotice: the player is told that saved data cannot be read or written"), 1) << text;
    // Told on the main menu at start, before anything is played.
    const size_t menu = text.find("MainMenuScene: saved data in " + data() + "/ cannot be read or written");
    ASSERT_NE(menu, std::string::npos) << text;
    EXPECT_LT(menu, text.find("Host: scene FightScene")) << text;
  }

  VirtualDisplay display;
  TempDir dir;
};

TEST_F(StoreSessionTest, AReadOnlyStoreResumesItsKeptGameOnce) {
  keepAGame();
  resumeLeaveAndComeBack("mount --bind '" + data() + "' '" + data() + "'\nmount -o remount,bind,ro '" + data() + "'\n");
}

// The store's own file stays writable; the disk under it has no block left.
TEST_F(StoreSessionTest, AFullDiskResumesItsKeptGameOnce) {
  keepAGame();
  const std::string saved = dir.path() + "saved";
  resumeLeaveAndComeBack("mkdir -p '" + saved + "'\ncp '" + data() + "/userdata.db' '" + saved + "/'\n" +
                         "mount -t tmpfs -o size=1m tmpfs '" + data() + "'\ncp '" + saved + "/userdata.db' '" + data() +
                         "/'\ndd if=/dev/zero of='" + data() + "/filler' bs=4096 2>/dev/null || true\n");
}

}  // namespace
