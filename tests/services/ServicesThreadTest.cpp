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
#include "services/UserData.h"
#include "tests/services/ServicesTest.h"

using platform::LogCapture;

namespace {

// Starts `count` threads that wait at one line and then all call `ask` at
// once, returning what each got.
template <typename T, typename F>
std::vector<T*> askAtOnce(int count, F ask) {
  std::vector<T*> got(count, nullptr);
  std::atomic<int> ready{0};
  std::vector<std::thread> threads;
  for (int i = 0; i < count; ++i)
    threads.emplace_back([&, i] {
      ready.fetch_add(1);
      while (ready.load() < count) std::this_thread::yield();
      got[i] = ask();
    });
  for (std::thread& t : threads) t.join();
  return got;
}

}  // namespace

TEST_F(ServicesTest, UserDataIsCreatedOnceWhenTwoThreadsAskFirst) {
  LogCapture log;
  const auto got = askAtOnce<UserData>(2, [] { return UserData::getInstance(); });
  ASSERT_NE(got[0], nullptr);
  EXPECT_EQ(got[0], got[1]);
  EXPECT_EQ(log.count("db path: " + writablePath("userdata.db")), 1);
}

TEST_F(ServicesTest, TheMainThreadAndTheWorkerShareTheStoresConnection) {
  UserData* store = UserData::getInstance();
  constexpr int kEach = 200;
  std::atomic<int> workerIds{0};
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
  for (int i = 0; i < kEach; i += 37) {
    EXPECT_EQ(store->getIntegerForKey("worker." + std::to_string(i), -1), i);
    EXPECT_EQ(store->getIntegerForKey("main." + std::to_string(i), 1), -i);
  }
  std::vector<UserData::SaveElement> rows;
  store->querySaveTbl(rows);
  EXPECT_EQ(rows.size(), 2u * kEach);
}
