#include <gtest/gtest.h>

#include <filesystem>

#include "desktop/ActivitySettings.h"
#include "desktop/HostActivity.h"
#include "desktop/LifeCycle.h"
#include "desktop/ShareSheet.h"
#include "desktop/UrlOpener.h"
#include "platform/HostApplication.h"
#include "platform/HostBridge.h"
#include "platform/HostDevice.h"
#include "platform/Log.h"
#include "tests/support/PlatformTest.h"
#include "tests/support/TempDir.h"

using platform::HostBridge;
using platform::LogCapture;

namespace {

// The calls the game's platform bridges make.
std::string countryCode() {
  return HostBridge::getInstance().callStaticString(HostActivity::CLASS_PATH, "getCurrentCountryCode",
                                                    "()Ljava/lang/String;");
}
bool wifi() { return HostBridge::getInstance().callStaticBoolean(HostActivity::CLASS_PATH, "isWifiConnected", "()Z"); }
void share(const std::string& title, const std::string& path) {
  HostBridge::getInstance().callStaticVoid(HostActivity::CLASS_PATH, "share", "(Ljava/lang/String;Ljava/lang/String;)V",
                                           {title, path});
}

class HostStandInsTest : public PlatformTest {};

TEST_F(HostStandInsTest, ActivityAnswersCountryAndWifiWhileItLives) {
  {
    // The answers last only as long as this object. The second block builds another one with other
    // values, which shows that nothing of the first is kept.
    ActivitySettings settings("TW", false);
    EXPECT_EQ(countryCode(), "TW");
    EXPECT_FALSE(wifi());
  }
  {
    ActivitySettings settings("CN", true);
    EXPECT_EQ(countryCode(), "CN");
    EXPECT_TRUE(wifi());
  }
  // Both settings objects are gone by now, so the call finds no method, returns an empty string
  // and logs the failure.
  LogCapture log;
  EXPECT_EQ(countryCode(), "");
  EXPECT_TRUE(
      log.contains("Failed to find static java method. Class name: org/example/xiangqi/AppActivity, "
                   "method name: getCurrentCountryCode"));
}

TEST_F(HostStandInsTest, CountryCodeDefaults) {
  // The first non-empty argument wins, and "US" stands in when both are empty.
  EXPECT_EQ(ActivitySettings::defaultCountryCode("HK", "TW"), "HK");
  EXPECT_EQ(ActivitySettings::defaultCountryCode("", "TW"), "TW");
  EXPECT_EQ(ActivitySettings::defaultCountryCode("", ""), "US");
}

TEST_F(HostStandInsTest, SharingAFileCopiesItToTheSharedFolder) {
  TempDir writable;
  const std::string book = writable.write("xiangqi.pgn", "[Game \"Chinese Chess\"]\r\n");
  // The bridge call in share() is answered by this sheet, which puts its files under shared/ in
  // the given directory.
  ShareSheet sheet(writable.path());
  LogCapture log;
  share("PGN File", book);
  EXPECT_EQ(writable.read("shared/xiangqi.pgn"), "[Game \"Chinese Chess\"]\r\n");
  EXPECT_TRUE(log.contains("Share: \"PGN File\" " + book + " copied to " + writable.path() + "shared/xiangqi.pgn"));
  // Again, after the game wrote a newer record: the copy is replaced.
  writable.write("xiangqi.pgn", "newer");
  share("PGN File", book);
  EXPECT_EQ(writable.read("shared/xiangqi.pgn"), "newer");
  // A file already in the folder stays as it is.
  EXPECT_NE(sheet.shareFile("again", writable.path() + "shared/xiangqi.pgn"), "");
  EXPECT_EQ(writable.read("shared/xiangqi.pgn"), "newer");
}

TEST_F(HostStandInsTest, SharingTextWritesItUnderASafeName) {
  TempDir writable;
  ShareSheet sheet(writable.path());
  // The title becomes the file name, with spaces turned into underscores.
  EXPECT_EQ(sheet.shareText("Share the game", "Play Xiangqi with me"), writable.path() + "shared/Share_the_game.txt");
  EXPECT_EQ(writable.read("shared/Share_the_game.txt"), "Play Xiangqi with me");
  // A title cannot lead outside the folder.
  EXPECT_EQ(sheet.shareText("../../etc/passwd", "x"), writable.path() + "shared/etcpasswd.txt");
  // Nothing in this title can be kept for the name, so the file falls back to "shared".
  EXPECT_EQ(sheet.shareText("象棋", "x"), writable.path() + "shared/shared.txt");
  // share() with a path that names no file shares the text itself.
  share("Invite", "https://example.org/xiangqi");
  EXPECT_EQ(writable.read("shared/Invite.txt"), "https://example.org/xiangqi");
  // No partly written file may stay behind next to the finished one.
  EXPECT_FALSE(std::filesystem::exists(writable.path() + "shared/Invite.txt.part"));
}

TEST_F(HostStandInsTest, OpenedAddressesAreLogged) {
  UrlOpener opener;
  LogCapture log;
  platform::HostDevice::getInstance().openURL("https://example.org/rate");
  // Pumping twice must still give a single line for the address; the exact list below would show a
  // repeat.
  opener.pump();
  opener.pump();
  // An address passed to the activity's own openURL is logged without a pump after it.
  HostBridge::getInstance().callStaticVoid(HostActivity::CLASS_PATH, "openURL", HostActivity::ONE_STRING,
                                           {std::string("https://example.org/pro")});
  EXPECT_EQ(log.lines(),
            (std::vector<std::string>{"Open URL: https://example.org/rate", "Open URL: https://example.org/pro"}));
}

// Notes the life cycle calls in order, so that a test can compare the whole sequence and catch
// extra calls as well as absent ones.
struct RecordingApplication : HostApplication {
  std::vector<std::string> calls;
  bool applicationDidFinishLaunching() override { return true; }
  void applicationDidEnterBackground() override { calls.push_back("background"); }
  void applicationWillEnterForeground() override { calls.push_back("foreground"); }
  void applicationOpenFile(const std::string& path) override { calls.push_back("open " + path); }
};

TEST_F(HostStandInsTest, LifeCycleCallsOnlyOnChanges) {
  RecordingApplication app;
  LifeCycle life(app);
  // A new LifeCycle starts in the foreground, so this call changes nothing and must not reach the
  // application.
  life.enterForeground();  // already there
  life.enterBackground();
  life.enterBackground();
  life.enterForeground();
  EXPECT_EQ(app.calls, (std::vector<std::string>{"background", "foreground"}));
}

TEST_F(HostStandInsTest, ClosingGoesToTheBackgroundFirstAndOnce) {
  RecordingApplication app;
  LifeCycle life(app);
  // The application hears of closing only as a move to the background. The second close() and the
  // later return to the foreground add no call.
  life.close();
  life.close();
  life.enterForeground();  // nothing comes back once closing
  EXPECT_EQ(app.calls, std::vector<std::string>{"background"});
  EXPECT_TRUE(life.isClosing());

  RecordingApplication minimized;
  LifeCycle again(minimized);
  again.enterBackground();
  again.close();  // already in the background: no second call
  EXPECT_EQ(minimized.calls, std::vector<std::string>{"background"});
}

}  // namespace
