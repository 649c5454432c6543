/*
 * Checks the sound service against a headless audio engine that records calls as text, and the
 * text lookup against small language files written per case. Sound preloads its files when it is
 * created, so cases that compare the call list create it first and then clear the record.
 * Localization picks its language and loads the texts on the first getInstance and keeps them, so
 * the device language, country and files must be in place before that call.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/HeadlessAudioEngine.h"
#include "platform/HostBridge.h"
#include "platform/HostDevice.h"
#include "platform/Log.h"
#include "services/Localization.h"
#include "services/PlatformUtils.h"
#include "services/Sound.h"
#include "tests/services/ServicesTest.h"

using platform::HeadlessAudioEngine;
using platform::LogCapture;

namespace {

class SoundTest : public ServicesTest {
 protected:
  HeadlessAudioEngine& audio = HeadlessAudioEngine::getDefault();
  // Builds the line the engine records for one effect: "Move.mp3" gives "playEffect sound/Move.mp3
  // loop=0 pitch=1 pan=0 gain=1". Comparing the whole line pins down the playback parameters as
  // well as the file.
  static std::string effect(const std::string& file) {
    return "playEffect sound/" + file + " loop=0 pitch=1 pan=0 gain=1";
  }
};

}  // namespace

TEST_F(SoundTest, CreationPreloadsEverySoundAndSetsTheVolumes) {
  ASSERT_NE(Sound::getInstance(), nullptr);
  const char* effects[] = {"Capture.mp3", "Check.mp3",     "Click.mp3",    "Win.mp3",     "Lose.mp3",
                           "Draw.mp3",    "Illegal.mp3",   "Move.mp3",     "Undo.mp3",    "Zh-bing1.mp3",
                           "Zh-zu2.mp3",  "Zh-ju1.mp3",    "Zh-ma3.mp3",   "Zh-pao4.mp3", "Zh-xiang4.mp3",
                           "Zh-shi4.mp3", "Zh-shuai4.mp3", "Zh-jiang4.mp3"};
  for (const char* file : effects) EXPECT_TRUE(audio.isPreloaded(std::string("sound/") + file)) << file;
  const auto& calls = audio.calls();
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "preloadBackgroundMusic sound/Background.mp3"), 1);
  // rfind with position 0 tests for a prefix. The list above has 18 names, so a count of 18 rules
  // out both extra files and double preloads.
  EXPECT_EQ(
      std::count_if(calls.begin(), calls.end(), [](const std::string& c) { return c.rfind("preloadEffect ", 0) == 0; }),
      18);
  EXPECT_EQ(audio.getBackgroundMusicVolume(), 0.5f);
  EXPECT_EQ(audio.getEffectsVolume(), 1.0f);
  EXPECT_FALSE(Sound::getInstance()->isEffectEnabled()) << "silent until the settings say otherwise";
}

TEST_F(SoundTest, EffectsFollowTheSwitchPronunciationsDoNot) {
  Sound* sound = Sound::getInstance();
  // Drops the preload calls so that the exact comparison at the end sees playback alone.
  audio.clearCalls();
  sound->playEffect("move");        // effects still off
  sound->playPronunciation("ma3");  // plays anyway
  sound->setEffectEnabled(true);
  sound->playEffect("capture");
  sound->playEffect("no such sound");
  sound->playPronunciation("no such sound");
  // Five play requests leave two calls: the effect asked for while the switch was off is dropped
  // and not played later, and unknown names reach the engine from neither method.
  EXPECT_EQ(audio.calls(), (std::vector<std::string>{effect("Zh-ma3.mp3"), effect("Capture.mp3")}));
}

TEST_F(SoundTest, BackgroundMusicLoopsAndStopsWithItsData) {
  Sound* sound = Sound::getInstance();
  audio.clearCalls();
  sound->playBackgroundMusic();
  EXPECT_TRUE(audio.isBackgroundMusicPlaying());
  sound->stopBackgroundMusic();
  // loop=1 keeps the music repeating, and release=1 asks the engine to free the music's data when
  // it stops.
  EXPECT_EQ(audio.calls(), (std::vector<std::string>{"playBackgroundMusic sound/Background.mp3 loop=1",
                                                     "stopBackgroundMusic release=1"}));
  EXPECT_FALSE(audio.isBackgroundMusicPlaying());
}

namespace {

class LocalizationTest : public ServicesTest {
 protected:
  // The base SetUp runs first because it points the asset root at this case's folder. The English
  // file holds "count" as a number, so a lookup can meet a value of the wrong type.
  void SetUp() override {
    ServicesTest::SetUp();
    assets.write("language/en-US.lang.json", R"({"Illegal move": "That move is not allowed", "level_3": "Expert",
                                                 "count": 3})");
    assets.write("language/zh-CN.lang.json", R"({"Illegal move": "不能这样走", "level_3": "高手"})");
  }
  void device(platform::HostDevice::Language language, const std::string& country) {
    platform::HostDevice::getInstance().setLanguage(language);
    platform::HostBridge::getInstance().registerStaticMethod(
        PlatformUtils::ACTIVITY_CLASS, "getCurrentCountryCode", "()Ljava/lang/String;",
        [country](const platform::HostArguments&) { return platform::HostValue(country); });
  }
};

}  // namespace

TEST_F(LocalizationTest, ChineseDevicesGetChineseWhateverTheirCountry) {
  for (const char* country : {"CN", "TW", "HK"}) {
    SCOPED_TRACE(country);
    // Without this reset the instance from the previous country would be reused, and neither the
    // choice nor its log line would happen again.
    Localization::resetForTesting();
    device(platform::HostDevice::Language::Chinese, country);
    LogCapture log;
    EXPECT_EQ(Localization::getInstance()->getLocalizationString("level_3"), "高手");
    // The country changes the log line but not the text: "TW" logs "Language: Chinese(TW)" and
    // still reads the zh-CN file.
    EXPECT_EQ(log.lines(), std::vector<std::string>{std::string("Language: Chinese(") + country + ")"});
  }
}

TEST_F(LocalizationTest, OtherDevicesGetEnglishAndMissingKeysComeBackAsThemselves) {
  device(platform::HostDevice::Language::English, "FR");
  LogCapture log;
  Localization* texts = Localization::getInstance();
  EXPECT_EQ(log.lines(), std::vector<std::string>{"Language: English"});
  EXPECT_EQ(texts->getLocalizationString("Illegal move"), "That move is not allowed");
  // A key with no text is returned unchanged, so a gap in a language file shows the key on screen
  // and not a blank.
  EXPECT_EQ(texts->getLocalizationString("Are you sure to resign?"), "Are you sure to resign?");
  EXPECT_EQ(texts->getLocalizationString("count"), "count") << "a value that is no text";
  EXPECT_EQ(texts->getLocalizationString(""), "");
}

TEST_F(LocalizationTest, TheChoiceHoldsUntilTheProcessEnds) {
  device(platform::HostDevice::Language::English, "");
  Localization* texts = Localization::getInstance();
  // Changing the device language after creation has no effect: the same instance comes back and
  // level_3 is still "Expert".
  platform::HostDevice::getInstance().setLanguage(platform::HostDevice::Language::Chinese);
  EXPECT_EQ(Localization::getInstance(), texts);
  EXPECT_EQ(texts->getLocalizationString("level_3"), "Expert");
}

TEST_F(LocalizationTest, AMissingLanguageFileLeavesEveryKeyAsItIs) {
  // SetUp has already written the file, so it is removed here, before the first getInstance would
  // load it.
  std::filesystem::remove(assets.path() + "language/en-US.lang.json");
  device(platform::HostDevice::Language::English, "");
  EXPECT_EQ(Localization::getInstance()->getLocalizationString("Illegal move"), "Illegal move");
}
