// The services the welcome sequence makes, asked for first by several
// threads at once: each is made once, and its first-use work runs once.
#include <gtest/gtest.h>

#include <atomic>
#include <set>
#include <thread>
#include <vector>

#include "platform/Log.h"
#include "services/Ads.h"
#include "services/EndGameData.h"
#include "services/Firebase.h"
#include "services/Localization.h"
#include "services/SettingData.h"
#include "services/Sound.h"
#include "services/UserData.h"
#include "services/UserInfo.h"
#include "tests/app/AppTest.h"

namespace {

// Lets eight threads race for the first use of each service and checks that they all get the same
// object. askAtOnce() holds its threads at a shared countdown, releases them together and returns
// the set of distinct pointers, so a set of size one means agreement. The first test races one
// service at a time over five rounds, resetting the services before each; the second has every
// thread ask for several services, in two different orders.
class SingletonThreadTest : public AppTest {
 protected:
  static constexpr int THREADS = 8;

  // Every thread calls `get` as soon as all of them are ready; the set of
  // distinct answers.
  template <class F>
  static std::set<const void*> askAtOnce(F get) {
    // Each thread takes one off and spins until none is left, so the calls overlap as closely as
    // possible.
    std::atomic<int> waiting{THREADS};
    // Sized before the threads start, and each thread writes just its own slot, so no lock is
    // needed. The slots are read after the joins.
    std::vector<const void*> answers(THREADS, nullptr);
    std::vector<std::thread> threads;
    for (int i = 0; i < THREADS; ++i) {
      threads.emplace_back([&, i] {
        --waiting;
        while (waiting.load() > 0) std::this_thread::yield();
        answers[i] = get();
      });
    }
    for (std::thread& t : threads) t.join();
    return std::set<const void*>(answers.begin(), answers.end());
  }
};

TEST_F(SingletonThreadTest, EachServiceIsMadeOnceWhenManyThreadsAskFirst) {
  for (int round = 0; round < 5; ++round) {
    SCOPED_TRACE(round);
    // Without the reset, rounds two to five would find the services already made and race for
    // nothing.
    ResetServicesForTesting();
    // Clears the audio record so that the counts below belong to this round; the advertisement
    // calls are compared with a count taken beforehand instead.
    platform::HeadlessAudioEngine::getDefault().clearCalls();
    const int initsBefore = adsCount("initAds 1");
    platform::LogCapture log;
    const auto settings = askAtOnce([] { return static_cast<const void*>(SettingData::getInstance()); });
    const auto store = askAtOnce([] { return static_cast<const void*>(UserData::getInstance()); });
    const auto info = askAtOnce([] { return static_cast<const void*>(UserInfo::getInstance()); });
    const auto endgames = askAtOnce([] { return static_cast<const void*>(EndGameData::getInstance()); });
    const auto ads = askAtOnce([] { return static_cast<const void*>(Ads::getInstance()); });
    const auto firebase = askAtOnce([] { return static_cast<const void*>(Firebase::getInstance()); });
    const auto texts = askAtOnce([] { return static_cast<const void*>(Localization::getInstance()); });
    for (const auto* answers : {&settings, &store, &info, &endgames, &ads, &firebase, &texts}) {
      ASSERT_EQ(answers->size(), 1u);
      EXPECT_NE(*answers->begin(), nullptr);
    }
    // A later call from the main thread must return the object the threads agreed on.
    EXPECT_EQ(*settings.begin(), SettingData::getInstance());
    // First-use work ran once: the sounds preloaded, the music started, the
    // placements prepared, the wrapper made.
    EXPECT_EQ(audioCount("preloadBackgroundMusic"), 1);
    EXPECT_EQ(audioCount("playBackgroundMusic"), 1);
    EXPECT_EQ(adsCount("initAds 1") - initsBefore, 1);
    EXPECT_EQ(log.count("Firebase create"), 1);
    EXPECT_EQ(log.count("Language: English"), 1);
  }
}

// Asked all at once, in any mix, the answers still agree.
TEST_F(SingletonThreadTest, MixedFirstCallsAgree) {
  std::atomic<int> waiting{THREADS};
  std::vector<SettingData*> settings(THREADS);
  std::vector<Sound*> sounds(THREADS);
  std::vector<UserInfo*> infos(THREADS);
  std::vector<std::thread> threads;
  for (int i = 0; i < THREADS; ++i) {
    threads.emplace_back([&, i] {
      --waiting;
      while (waiting.load() > 0) std::this_thread::yield();
      // Even threads ask for the sound first and odd ones for the settings, so if making one
      // service waits for the other, a deadlock would show as a hang.
      if (i % 2 == 0) {
        sounds[i] = Sound::getInstance();
        settings[i] = SettingData::getInstance();
      } else {
        settings[i] = SettingData::getInstance();
        sounds[i] = Sound::getInstance();
      }
      infos[i] = UserInfo::getInstance();
    });
  }
  for (std::thread& t : threads) t.join();
  EXPECT_EQ(std::set<SettingData*>(settings.begin(), settings.end()).size(), 1u);
  EXPECT_EQ(std::set<Sound*>(sounds.begin(), sounds.end()).size(), 1u);
  EXPECT_EQ(std::set<UserInfo*>(infos.begin(), infos.end()).size(), 1u);
  EXPECT_EQ(audioCount("preloadBackgroundMusic"), 1);
}

}  // namespace
