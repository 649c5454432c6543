/*
 * Checks the silent audio engine, which keeps a list of calls and the playing state, and the
 * lookup of texts from JSON language files. The audio tests act on an engine through the shared
 * interface and read back its list. The language tests write files to a temporary folder, make it
 * the asset root and load from there.
 */
#include <gtest/gtest.h>

#include "platform/AudioEngine.h"
#include "platform/FileUtils.h"
#include "platform/HeadlessAudioEngine.h"
#include "platform/JsonLocalizationManager.h"
#include "platform/Log.h"
#include "platform/RefPtr.h"
#include "tests/support/PlatformTest.h"
#include "tests/support/TempDir.h"

using namespace platform;

namespace {
class AudioLocalizationTest : public PlatformTest {};
}  // namespace

TEST_F(AudioLocalizationTest, HeadlessAudioRecordsCallsAndKeepsState) {
  AudioEngine* audio = AudioEngine::getInstance();
  HeadlessAudioEngine& headless = HeadlessAudioEngine::getDefault();
  ASSERT_EQ(audio, &headless);
  audio->preloadBackgroundMusic("sound/background.mp3");
  audio->setBackgroundMusicVolume(0.5f);
  audio->setEffectsVolume(1.0f);
  audio->playBackgroundMusic("sound/background.mp3", true);
  const unsigned id = audio->playEffect("sound/move.mp3", false, 1.0f, 0.0f, 1.0f);
  EXPECT_TRUE(audio->isBackgroundMusicPlaying());
  audio->pauseBackgroundMusic();
  EXPECT_FALSE(audio->isBackgroundMusicPlaying());
  EXPECT_TRUE(headless.isMusicPaused());
  EXPECT_EQ(headless.getEffects().at(id), HeadlessAudioEngine::EffectState::Playing) << "effects are not paused";
  audio->resumeBackgroundMusic();
  audio->stopBackgroundMusic(true);
  EXPECT_FALSE(headless.isPreloaded("sound/background.mp3")) << "stopping with release drops the data";
  // A volume above 1 is cut to 1, and the list of calls below holds the cut value, not the 3.
  audio->setEffectsVolume(3);
  EXPECT_EQ(audio->getEffectsVolume(), 1.0f);
  audio->end();
  EXPECT_TRUE(headless.hasEnded());
  // The queries made above, such as isBackgroundMusicPlaying, are not in the list; it holds the
  // calls that act on the engine, in order.
  EXPECT_EQ(headless.calls(), (std::vector<std::string>{
                                  "preloadBackgroundMusic sound/background.mp3",
                                  "setBackgroundMusicVolume 0.5",
                                  "setEffectsVolume 1",
                                  "playBackgroundMusic sound/background.mp3 loop=1",
                                  "playEffect sound/move.mp3 loop=0 pitch=1 pan=0 gain=1",
                                  "pauseBackgroundMusic",
                                  "resumeBackgroundMusic",
                                  "stopBackgroundMusic release=1",
                                  "setEffectsVolume 1",
                                  "end",
                              }));
}

TEST_F(AudioLocalizationTest, AnInstalledAudioEngineTakesOver) {
  HeadlessAudioEngine other;
  AudioEngine::setInstance(&other);
  AudioEngine::getInstance()->playEffect("sound/a.mp3");
  // The local engine has to be taken out before it goes out of scope, or the shared pointer would
  // be left on a dead object.
  AudioEngine::setInstance(nullptr);
  EXPECT_EQ(other.calls().size(), 1u);
  EXPECT_TRUE(HeadlessAudioEngine::getDefault().calls().empty());
}

TEST_F(AudioLocalizationTest, LanguageFileIsReadAsTextAndMissingKeysAreDetectable) {
  TempDir dir;
  dir.write("language/en-US.lang.json",
            R"({"Illegal move": "Illegal move!", "level_0": "Beginner", "count": 3, "中国象棋": "Chinese Chess"})");
  FileUtils::getInstance()->setAssetRoot(dir.path());
  // A deciphering delegate must not see language files.
  struct Refusing : FileUtils {
    // Gives an empty block for every path, so the load below can work only if the texts are not
    // read through this call.
    DataBlock getDataFromFile(const std::string&) override { return DataBlock(); }
  };
  auto* refusing = new Refusing();
  refusing->init();
  FileUtils::setDelegate(refusing);

  RefPtr<JsonLocalizationManager> texts(JsonLocalizationManager::create());
  ASSERT_TRUE(texts->initLanguageData("language/en-US.lang.json"));
  EXPECT_EQ(texts->getLocalizationString("Illegal move"), "Illegal move!");
  EXPECT_EQ(texts->getLocalizationString("中国象棋"), "Chinese Chess");
  // find gives null for a missing key, while getLocalizationString gives an empty text, which
  // could just as well be a real entry.
  EXPECT_EQ(texts->find("Are you sure to resign?"), nullptr);
  EXPECT_EQ(texts->getLocalizationString("Are you sure to resign?"), "");
  EXPECT_FALSE(texts->hasKey("count")) << "a value that is not a text counts as missing";
  EXPECT_EQ(texts->size(), 3u);
}

TEST_F(AudioLocalizationTest, BadLanguageFilesAreLoggedAndLeaveNoTexts) {
  TempDir dir;
  FileUtils::getInstance()->setAssetRoot(dir.path());
  // Three kinds of bad file: one that breaks off, one that is valid JSON but not an object, and
  // one with more text after its object.
  dir.write("broken.json", R"({"a": "b",)");
  dir.write("array.json", R"(["a", "b"])");
  dir.write("trailing.json", R"({"a": "b"} x)");
  RefPtr<JsonLocalizationManager> texts(JsonLocalizationManager::create());
  LogCapture log;
  EXPECT_FALSE(texts->initLanguageData("missing.json"));
  EXPECT_TRUE(log.contains("Localization: no language file missing.json"));
  for (const char* file : {"broken.json", "array.json", "trailing.json"}) {
    SCOPED_TRACE(file);
    // Good texts go in first, so that a size of 0 proves the failed load threw out the old ones.
    ASSERT_TRUE(texts->loadFromText(R"({"k": "v"})", "good"));
    EXPECT_FALSE(texts->initLanguageData(file));
    EXPECT_EQ(texts->size(), 0u);
  }
  EXPECT_TRUE(log.contains("Localization: array.json is not a JSON object"));
}
