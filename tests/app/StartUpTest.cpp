// Start-up and life cycle over the shipped assets: the start hook, the
// delegate's launch, the welcome sequence one step at a time to the main
// menu, the trips to the background and back, and files handed over early.
#include <gtest/gtest.h>

#include "app/StartHook.h"
#include "app/WelcomeLayer.h"
#include "app/WelcomeScene.h"
#include "platform/HostDevice.h"
#include "platform/Log.h"
#include "platform/SceneInspector.h"
#include "platform/Text.h"
#include "platform/VBox.h"
#include "services/Ads.h"
#include "services/EndGameData.h"
#include "services/FileUtilsDecrypt.h"
#include "services/PlatformUtils.h"
#include "services/SettingData.h"
#include "services/UserData.h"
#include "services/UserInfo.h"
#include "tests/app/AppTest.h"

using platform::Director;
using platform::HostDevice;
using platform::SceneInspector;

namespace {

class StartUpTest : public AppTest {
 protected:
  // The welcome layer's picture column: emblem, name, then the spinner.
  platform::VBox* column() {
    auto layers = SceneInspector::findAllOf<WelcomeLayer>(*director().getRunningScene());
    if (layers.empty()) return nullptr;
    auto boxes = SceneInspector::findAllOf<platform::VBox>(*layers.front());
    return boxes.empty() ? nullptr : boxes.front();
  }
  platform::Node* spinner() {
    platform::VBox* box = column();
    return box != nullptr && box->getChildrenCount() == 3 ? box->getChildren()[2] : nullptr;
  }
  // Launches and lets the welcome scene enter.
  void launch() {
    application = std::make_unique<AppDelegate>();
    ASSERT_TRUE(application->applicationDidFinishLaunching());
    director().step();
    ASSERT_NE(running<WelcomeScene>(), nullptr);
  }
  void stepToSpinner() {
    ASSERT_TRUE(stepUntil([this] { return spinner() != nullptr; }, 20));
  }
};

TEST_F(StartUpTest, LaunchSetsTheScreenAndTheClockThenRunsTheWelcomeScene) {
  director().setDisplayStats(true);
  director().setFrameInterval(1.0f / 60);
  AppDelegate delegate;
  HostApplication::GLContextAttrs attrs{1, 1, 1, 1, 1, 1, 4};
  delegate.initGLContextAttrs(attrs);
  EXPECT_EQ(attrs.redBits, 8);
  EXPECT_EQ(attrs.greenBits, 8);
  EXPECT_EQ(attrs.blueBits, 8);
  EXPECT_EQ(attrs.alphaBits, 8);
  EXPECT_EQ(attrs.depthBits, 24);
  EXPECT_EQ(attrs.stencilBits, 8);
  EXPECT_EQ(attrs.multisamplingCount, 0);

  ASSERT_TRUE(delegate.applicationDidFinishLaunching());
  EXPECT_FALSE(director().isDisplayStats());
  EXPECT_FLOAT_EQ(director().getFrameInterval(), 1.0f / 30);
  EXPECT_EQ(director().getWinSize(), platform::Size(1080, 1920));
  director().step();
  EXPECT_NE(running<WelcomeScene>(), nullptr);
  EXPECT_NE(dynamic_cast<FileUtilsDecrypt*>(platform::FileUtils::getInstance()), nullptr);
}

TEST_F(StartUpTest, ASecondStartHookReplacesAndDeletesTheFirstDelegate) {
  platform::LogCapture log;
  xq_app_init(nullptr);
  ASSERT_NE(xq_app_delegate(), nullptr);
  EXPECT_EQ(audioCount("end"), 0);
  xq_app_init(nullptr);
  ASSERT_NE(xq_app_delegate(), nullptr);
  // The first one's destructor ended the audio engine.
  EXPECT_EQ(audioCount("end"), 1);
  EXPECT_EQ(log.count("main: xq_app_init((nil))"), 2);
}

// The lookup table is itself an asset read as data, so it deciphers: the
// file access is in place before the layer reads it.
TEST_F(StartUpTest, TheDecipheringFileAccessIsInPlaceBeforeTheFirstAssetRead) {
  TempDir assets;
  assets.write("pic.png", "x");
  assets.write("other.png", "y");
  const std::string table =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n<key>filenames</key>\n<dict>\n"
      "<key>pic.png</key>\n<string>other.png</string>\n</dict>\n</dict>\n</plist>\n";
  assets.write("language/en-US.path.plist", FileUtilsDecrypt::encipher(table, FileUtilsDecrypt::defaultKey()));
  platform::FileUtils::getInstance()->setAssetRoot(assets.path());
  platform::RefPtr<WelcomeScene> scene(WelcomeScene::create());
  ASSERT_TRUE(scene);
  EXPECT_EQ(platform::FileUtils::getInstance()->fullPathForFilename("pic.png"), assets.path() + "other.png");
}

TEST_F(StartUpTest, TheLookupTableFollowsTheDeviceLanguage) {
  struct Case {
    HostDevice::Language language;
    const char* expected;
  };
  for (const Case& c : {Case{HostDevice::Language::Chinese, "common/zh-CN/A1btn1@3x.png"},
                        Case{HostDevice::Language::English, "common/A1btn1@3x.png"}}) {
    HostDevice::getInstance().setLanguage(c.language);
    platform::RefPtr<WelcomeScene> scene(WelcomeScene::create());
    const std::string path = platform::FileUtils::getInstance()->fullPathForFilename("common/A1btn1@3x.png");
    EXPECT_EQ(path, std::string(XQ_SOURCE_DIR) + "/assets/" + c.expected);
  }
}

TEST_F(StartUpTest, TheSplashShowsEmblemNameAndSlogan) {
  launch();
  platform::VBox* box = column();
  ASSERT_NE(box, nullptr);
  ASSERT_EQ(box->getChildrenCount(), 2u);
  // The emblem's top 400 below the top of the design area, the name under it.
  const platform::Node* emblem = box->getChildren()[0];
  const platform::Node* name = box->getChildren()[1];
  EXPECT_FLOAT_EQ(emblem->getBoundingBox().getMaxY(), 1920 - 400);
  EXPECT_FLOAT_EQ(name->getBoundingBox().getMaxY(), emblem->getBoundingBox().getMinY());
  EXPECT_FLOAT_EQ(emblem->getPositionX(), 540);
  auto texts = SceneInspector::findAllOf<platform::Text>(*director().getRunningScene());
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0]->getString(), "Timeless wisdom of Chinese civilization");
  EXPECT_FLOAT_EQ(texts[0]->getBoundingBox().getMinY(), 36);
  EXPECT_FLOAT_EQ(texts[0]->getPositionX(), 540);
}

// After the 0.1 s wait the services come one step each, in order (the
// steps share the frame in which the wait ends), then the spinner. Each
// service's first log line shows which ones were there before it.
TEST_F(StartUpTest, TheServicesAreMadeOneStepEachInOrderAfterTheWait) {
  launch();
  auto made = [] {
    return std::string() + (SettingData::s_settingData.load() ? "S" : "-") + (UserData::s_userData.load() ? "D" : "-") +
           (UserInfo::s_userInfo.load() ? "I" : "-") + (EndGameData::s_endGameData.load() ? "E" : "-") +
           (Ads::existingInstance() ? "A" : "-");
  };
  std::vector<std::string> seen;
  const platform::Log::Sink previous = platform::Log::setSink([&](const std::string& line) {
    if (line.find("userdata.db") != std::string::npos || line.find("endgate.db") != std::string::npos ||
        line.find("bridge: initAds 1") != std::string::npos) {
      seen.push_back(made() + " " + line.substr(0, line.find(':')));
    }
  });
  director().runFor(0.09f);
  EXPECT_EQ(made(), "-----");
  director().runFor(0.02f);
  platform::Log::setSink(previous);
  EXPECT_EQ(made(), "SDIEA");
  // The store opens inside the settings' first read (their switches live
  // there); the endgame database comes after the statistics; the
  // banner is the first placement the last step prepares (the singleton is
  // published before its placements).
  const std::vector<std::string> expected = {"----- db path", "SDI-- copy db", "SDI-- db path", "SDIEA bridge"};
  EXPECT_EQ(seen, expected);
  EXPECT_NE(spinner(), nullptr);
  EXPECT_EQ(audioCount("playBackgroundMusic sound/Background.mp3 loop=1"), 1);
  EXPECT_TRUE(platform::FileUtils::getInstance()->isFileExist(data.path() + "endgate.db"));
}

TEST_F(StartUpTest, TheSpinnerTurnsTwiceThenTheAdsAreCachedAndTheMenuReplacesTheWelcome) {
  launch();
  stepToSpinner();
  platform::Node* turning = spinner();
  director().runFor(1.2f);
  EXPECT_NEAR(turning->getRotation(), 360, 1e-2);
  EXPECT_EQ(adsCount("cacheAds 1"), 0);
  director().runFor(1.2f);
  EXPECT_NEAR(turning->getRotation(), 720, 1e-2);
  director().step();
  // Every placement but the rewarded one.
  EXPECT_EQ(adsCount("cacheAds 1"), 1);
  EXPECT_EQ(adsCount("cacheAds 2"), 1);
  EXPECT_EQ(adsCount("cacheAds 3"), 0);
  ASSERT_TRUE(stepUntil([this] { return running<MainMenuScene>() != nullptr; }));
  EXPECT_EQ(director().getSceneCount(), 1u);
  EXPECT_EQ(MainMenuScene::preload_counter, 0);
}

TEST_F(StartUpTest, TheBackgroundHaltsTheSpinnerAndTheForegroundLetsItFinish) {
  launch();
  stepToSpinner();
  platform::Node* turning = spinner();
  director().runFor(1.0f);
  const float before = turning->getRotation();
  int suspended = 0;
  int resumed = 0;
  director().getEventDispatcher().addCustomListener("EV_SUSPEND", [&](platform::CustomEvent& e) {
    EXPECT_EQ(e.text(), nullptr);
    EXPECT_EQ(audioCount("pauseBackgroundMusic"), 0);  // music pauses after the event
    ++suspended;
  });
  director().getEventDispatcher().addCustomListener("EV_RESUME", [&](platform::CustomEvent&) {
    EXPECT_TRUE(director().isFrameLoopRunning());
    EXPECT_EQ(audioCount("resumeBackgroundMusic"), 0);
    ++resumed;
  });
  platform::LogCapture log;
  application->applicationDidEnterBackground();
  EXPECT_EQ(suspended, 1);
  EXPECT_EQ(audioCount("pauseBackgroundMusic"), 1);
  EXPECT_TRUE(log.contains("Firebase pause"));
  EXPECT_FALSE(director().isFrameLoopRunning());
  director().runFor(5);
  EXPECT_FLOAT_EQ(turning->getRotation(), before);
  EXPECT_EQ(running<WelcomeScene>() != nullptr, true);

  application->applicationWillEnterForeground();
  EXPECT_EQ(resumed, 1);
  EXPECT_EQ(audioCount("resumeBackgroundMusic"), 1);
  EXPECT_TRUE(log.contains("Firebase resume"));
  director().runFor(1.3f);
  EXPECT_EQ(adsCount("cacheAds 1"), 0);
  director().runFor(0.2f);
  EXPECT_EQ(adsCount("cacheAds 1"), 1);
}

TEST_F(StartUpTest, WithTheMusicSwitchedOffNoMusicStarts) {
  UserData::getInstance()->setIntegerForKey("MusicEnabled", 0);
  UserData::resetForTesting();
  launch();
  stepToSpinner();
  EXPECT_EQ(audioCount("playBackgroundMusic"), 0);
  EXPECT_EQ(audioCount("stopBackgroundMusic"), 1);
}

TEST_F(StartUpTest, AFileHandedOverDuringTheWelcomeOpensOnlyAfterTheMenuIsShown) {
  platform::LogCapture log;
  launch();
  application->applicationOpenFile("/sdcard/first.pgn");
  application->applicationOpenFile("/sdcard/second.pgn");
  EXPECT_EQ(PlatformUtils::path, "/sdcard/second.pgn");
  ASSERT_TRUE(stepUntil([this] { return running<MainMenuScene>() != nullptr; }));
  EXPECT_TRUE(PlatformUtils::inited);
  auto opened = [&log](const char* name) {
    for (const std::string& line : log.lines())
      if (line.find("PlatformUtils: ") == 0 && line.find(name) != std::string::npos) return true;
    return false;
  };
  EXPECT_FALSE(opened("second.pgn"));  // posted: the next frame opens it
  director().step();
  EXPECT_TRUE(opened("second.pgn"));
  EXPECT_FALSE(opened("first.pgn"));
  // From now on a file is opened as it comes.
  application->applicationOpenFile("/sdcard/third.pgn");
  director().step();
  EXPECT_TRUE(opened("third.pgn"));
  EXPECT_TRUE(PlatformUtils::path.empty());
}

}  // namespace
