/*
 * Checks the desktop audio engine without a sound card, using SDL's dummy driver. The engine reads
 * sound files through the installed FileUtils, so one test puts a counting delegate there to see
 * how often a file is loaded. The others cover the volume range, a sound that cannot be read and a
 * driver that does not exist. SDL picks its driver from an environment variable, which has to be
 * set before the engine is constructed.
 */
#include "platform/desktop/SdlAudioEngine.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <mutex>

#include "platform/DataBlock.h"
#include "platform/FileUtils.h"
#include "platform/Log.h"
#include "tests/support/PlatformTest.h"

using platform::DataBlock;
using platform::FileUtils;
using platform::LogCapture;
using platform::SdlAudioEngine;

namespace {

// Sees every whole-file read, as the game's deciphering delegate would.
class CountingFileUtils : public FileUtils {
 public:
  DataBlock getDataFromFile(const std::string& name) override {
    {
      // The lock covers only the list of names and is released before the file is read, so a slow
      // read does not hold up count() or another reader.
      std::lock_guard<std::mutex> lock(_mutex);
      _names.push_back(name);
    }
    return FileUtils::getDataFromFile(name);
  }
  int count(const std::string& name) {
    std::lock_guard<std::mutex> lock(_mutex);
    return static_cast<int>(std::count(_names.begin(), _names.end(), name));
  }

 private:
  std::mutex _mutex;
  std::vector<std::string> _names;
};

class SdlAudioEngineTest : public PlatformTest {
 protected:
  void SetUp() override {
    PlatformTest::SetUp();
    // The dummy driver mixes on a thread of its own without any sound card.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    // The tests play the sounds of the source tree, found through the path the build passes in as
    // XQ_SOURCE_DIR.
    FileUtils::getInstance()->setAssetRoot(std::string(XQ_SOURCE_DIR) + "/assets");
  }
};

TEST_F(SdlAudioEngineTest, PlaysTheShippedSoundsThroughTheFileUtilities) {
  auto* files = new CountingFileUtils();
  files->init();
  FileUtils::setDelegate(files);
  // SetUp gave the asset root to the instance in place before the delegate, so it is set again for
  // this one.
  FileUtils::getInstance()->setAssetRoot(std::string(XQ_SOURCE_DIR) + "/assets");
  SdlAudioEngine audio;
  ASSERT_TRUE(audio.hasDevice());
  audio.preloadEffect("sound/Move.mp3");
  const unsigned first = audio.playEffect("sound/Move.mp3");
  const unsigned second = audio.playEffect("sound/Capture.mp3", false, 1.0f, -0.5f, 0.5f);
  // Zero is the id of a sound that did not start, so a playing effect needs a non-zero id, and two
  // effects need different ones for stopEffect() to tell them apart.
  EXPECT_NE(first, 0u);
  EXPECT_NE(second, 0u);
  EXPECT_NE(first, second);
  EXPECT_EQ(files->count("sound/Move.mp3"), 1);  // decoded once, then kept
  audio.playBackgroundMusic("sound/Background.mp3", true);
  EXPECT_TRUE(audio.isBackgroundMusicPlaying());
  EXPECT_EQ(files->count("sound/Background.mp3"), 1);
  audio.pauseBackgroundMusic();
  EXPECT_FALSE(audio.isBackgroundMusicPlaying());
  audio.resumeBackgroundMusic();
  EXPECT_TRUE(audio.isBackgroundMusicPlaying());
  audio.stopBackgroundMusic(true);
  EXPECT_FALSE(audio.isBackgroundMusicPlaying());
  audio.stopEffect(first);
  audio.stopAllEffects();
  audio.end();
  // end() gives up the device, so hasDevice() turns false while the engine object still lives.
  EXPECT_FALSE(audio.hasDevice());
}

TEST_F(SdlAudioEngineTest, VolumesAreClampedAndKept) {
  SdlAudioEngine audio;
  audio.setBackgroundMusicVolume(0.5f);
  audio.setEffectsVolume(1.7f);
  EXPECT_FLOAT_EQ(audio.getBackgroundMusicVolume(), 0.5f);
  EXPECT_FLOAT_EQ(audio.getEffectsVolume(), 1.0f);
  audio.setEffectsVolume(-1);
  EXPECT_FLOAT_EQ(audio.getEffectsVolume(), 0.0f);
  struct Case {
    float volume;
    int mixer;
  };
  // The volume is clamped to 0..1 and then scaled to 128 steps: 0.5 gives 64, while 2 is cut to 1
  // and gives 128.
  for (const Case& c : {Case{0, 0}, Case{0.5f, 64}, Case{1, 128}, Case{2, 128}, Case{-3, 0}}) {
    EXPECT_EQ(SdlAudioEngine::mixerVolume(c.volume), c.mixer) << c.volume;
  }
}

TEST_F(SdlAudioEngineTest, AMissingSoundPlaysNothingAndIsReportedOnce) {
  SdlAudioEngine audio;
  ASSERT_TRUE(audio.hasDevice());
  LogCapture log;
  EXPECT_EQ(audio.playEffect("sound/None.mp3"), 0u);
  EXPECT_EQ(audio.playEffect("sound/None.mp3"), 0u);
  // The failure is remembered by name: the second attempt also returns 0 but adds no second line.
  EXPECT_EQ(log.count("Audio: cannot read sound/None.mp3"), 1);
  // Stopping what never played is harmless.
  audio.stopEffect(0);
  audio.stopEffect(12345);
}

TEST_F(SdlAudioEngineTest, WithoutADeviceTheStateIsStillKept) {
  // Replaces the dummy driver chosen in SetUp. SetUp runs before each test and puts it back for
  // the next one.
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  LogCapture log;
  SdlAudioEngine audio;
  EXPECT_FALSE(audio.hasDevice());
  EXPECT_EQ(audio.playEffect("sound/Move.mp3"), 0u);
  audio.playBackgroundMusic("sound/Background.mp3", true);
  // The playing state follows the calls made, not real sound, so callers see the same answers with
  // or without a device.
  EXPECT_TRUE(audio.isBackgroundMusicPlaying());
  audio.pauseBackgroundMusic();
  EXPECT_FALSE(audio.isBackgroundMusicPlaying());
  // One line for the whole run: the effect and the music that cannot sound are not reported on top
  // of the absent device.
  EXPECT_EQ(log.lines().size(), 1u);
  EXPECT_EQ(log.lines()[0].rfind("Audio: no sound device", 0), 0u);
}

}  // namespace
