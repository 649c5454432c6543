// Cases that exercise the services from two threads at once (the main
// thread and the task pool's input-output worker), for the ThreadSanitizer
// stage.
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "platform/Log.h"
#include "platform/TaskPool.h"
#include "services/EndGameData.h"
#include "services/TutorialData.h"
#include "services/UserData.h"
#include "tests/services/ServicesTest.h"
#include "tools/make-content-db/ContentDbBuilder.h"

using platform::LogCapture;

namespace {

// Starts `count` threads that wait at one line and then all call `ask` at
// once, returning what each got.
template <typename T, typename F>
std::vector<T*> askAtOnce(int count, F ask) {
  // Each thread writes its own slot and the vector is never resized, so the results need no lock;
  // they are read after the joins.
  std::vector<T*> got(count, nullptr);
  std::atomic<int> ready{0};
  std::vector<std::thread> threads;
  // The index is captured by value because the loop variable moves on while the threads run.
  for (int i = 0; i < count; ++i)
    threads.emplace_back([&, i] {
      // Counting in before spinning makes a starting gate: with a count of 3, the first two
      // threads yield until the third arrives, so the calls overlap as closely as possible.
      ready.fetch_add(1);
      while (ready.load() < count) std::this_thread::yield();
      got[i] = ask();
    });
  for (std::thread& t : threads) t.join();
  return got;
}

}  // namespace

// The store must not have been opened before this point, or there would be no first creation to
// race for. Equal pointers alone could hide a second opening, so the log line is counted too.
TEST_F(ServicesTest, UserDataIsCreatedOnceWhenTwoThreadsAskFirst) {
  LogCapture log;
  const auto got = askAtOnce<UserData>(2, [] { return UserData::getInstance(); });
  ASSERT_NE(got[0], nullptr);
  EXPECT_EQ(got[0], got[1]);
  EXPECT_EQ(log.count("db path: " + writablePath("userdata.db")), 1);
}

TEST_F(ServicesTest, TheMainThreadAndTheWorkerShareTheStoresConnection) {
  // The store is created before the task is queued, so this case covers shared use and not
  // creation.
  UserData* store = UserData::getInstance();
  constexpr int kEach = 200;
  std::atomic<int> workerIds{0};
  // The task holds references to locals of this case, so waitUntilIdle has to return before they
  // go out of scope.
  platform::TaskPool::getInstance().enqueue(platform::TaskPool::Queue::InputOutput, [&] {
    for (int i = 0; i < kEach; ++i) {
      store->setIntegerForKey("worker." + std::to_string(i), i);
      UserData::SaveElement e;
      e.name = "worker";
      if (store->insertSaveElement(e) > 0) workerIds.fetch_add(1);
    }
  });
  int mainIds = 0;
  for (int i = 0; i < kEach; ++i) {
    store->setIntegerForKey("main." + std::to_string(i), -i);
    UserData::SaveElement e;
    e.name = "main";
    if (store->insertSaveElement(e) > 0) ++mainIds;
  }
  platform::TaskPool::getInstance().waitUntilIdle();
  EXPECT_EQ(mainIds, kEach);
  EXPECT_EQ(workerIds.load(), kEach);
  // Samples keys 0, 37, 74, 111, 148 and 185. The main thread's values are negated so that a
  // mix-up between the two writers shows, and the defaults -1 and 1 have signs that no stored
  // value of that writer has.
  for (int i = 0; i < kEach; i += 37) {
    EXPECT_EQ(store->getIntegerForKey("worker." + std::to_string(i), -1), i);
    EXPECT_EQ(store->getIntegerForKey("main." + std::to_string(i), 1), -i);
  }
  std::vector<UserData::SaveElement> rows;
  store->querySaveTbl(rows);
  // Both writers insert 200 rows, so 400 show that no insert was lost.
  EXPECT_EQ(rows.size(), 2u * kEach);
}

namespace {

// Builds small tutorial and endgate databases in the asset root, from which the content stores
// copy theirs to the writable directory on creation.
class ContentThreadTest : public ServicesTest {
 protected:
  void SetUp() override {
    ServicesTest::SetUp();
    const char* sources[][2] = {
        {"tutorial.db", R"({"database": "tutorial", "Node": [{"id": 1, "pid": 1}]})"},
        {"endgate.db", R"({"database": "endgate", "Gate": [{"id": 1, "data": {"hp": "3"}}],
                           "SubGate": [{"id": 1, "tid": 1, "data": {"fen": "4k4/9 r"}}]})"},
    };
    for (const auto& source : sources) {
      std::string error;
      // A fatal failure in SetUp keeps the case body from running, so no case starts on a missing
      // database.
      ASSERT_TRUE(ContentDbBuilder::build(source[1], assets.path() + source[0], false, "", error)) << error;
    }
  }
};

}  // namespace

TEST_F(ContentThreadTest, EachContentStoreIsCreatedAndCopiedOnce) {
  LogCapture log;
  const auto endgames = askAtOnce<EndGameData>(3, [] { return EndGameData::getInstance(); });
  const auto tutorials = askAtOnce<TutorialData>(3, [] { return TutorialData::getInstance(); });
  ASSERT_NE(endgames[0], nullptr);
  ASSERT_NE(tutorials[0], nullptr);
  for (int i = 1; i < 3; ++i) {
    EXPECT_EQ(endgames[i], endgames[0]);
    EXPECT_EQ(tutorials[i], tutorials[0]);
  }
  EXPECT_EQ(log.count("copy db: " + writablePath("endgate.db")), 1);
  EXPECT_EQ(log.count("copy db: " + writablePath("tutorial.db")), 1);
  // The case never asks for UserData itself; creating the content stores opens it, and six racing
  // calls must still open it once.
  EXPECT_EQ(log.count("db path: " + writablePath("userdata.db")), 1);
}

// The challenge map queries on the worker while the main thread queries the
// same connection.
TEST_F(ContentThreadTest, MainThreadAndWorkerQueryOneConnection) {
  EndGameData* store = EndGameData::getInstance();
  std::atomic<int> workerErrors{0};
  platform::TaskPool::getInstance().enqueue(platform::TaskPool::Queue::InputOutput, [&] {
    // The worker alternates reads and writes of gate 1 while the main thread reads the one SubGate
    // row whose tid is 1, so statements of both kinds overlap.
    for (int i = 0; i < 200; ++i) {
      std::vector<EndGameData::EndGameClass> gates;
      store->queryEndGameClass(gates);
      EndGameData::EndGameClass gate;
      gate.id = 1;
      gate.progress = i;
      if (!store->updateEndGameClass(gate)) workerErrors.fetch_add(1);
    }
  });
  LogCapture log;
  for (int i = 0; i < 200; ++i) {
    std::vector<EndGameData::EndGameItem> items;
    store->queryEndGameItem(1, items);
    ASSERT_EQ(items.size(), 1u);
  }
  platform::TaskPool::getInstance().waitUntilIdle();
  EXPECT_EQ(workerErrors.load(), 0);
  EXPECT_TRUE(log.lines().empty());
}
