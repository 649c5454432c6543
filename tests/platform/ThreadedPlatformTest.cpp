/*
 * Exercises the platform from several threads: posting to the main thread, the task pool's two
 * queues, and file reads through a replaced delegate. Work runs on the pool's workers, and
 * completions wait until Director::step runs them on the main thread. Tests first join threads or
 * wait for the pool, then step, then compare. Values touched by workers are atomic, while those
 * touched in main-thread callbacks are plain.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <thread>

#include "platform/Director.h"
#include "platform/FileUtils.h"
#include "platform/TaskPool.h"
#include "tests/support/PlatformTest.h"
#include "tests/support/TempDir.h"

using namespace platform;

namespace {

class ThreadedPlatformTest : public PlatformTest {
 protected:
  Director& director = Director::getInstance();
  TaskPool& pool = TaskPool::getInstance();
};

class CountingFileUtils : public FileUtils {
 public:
  DataBlock getDataFromFile(const std::string& name) override {
    // Atomic because the pool's worker and a separate thread may read at the same moment.
    reads.fetch_add(1);
    return FileUtils::getDataFromFile(name);
  }
  std::atomic<int> reads{0};
};

}  // namespace

TEST_F(ThreadedPlatformTest, PostingFromManyThreadsRunsEverythingOnTheMainThread) {
  const std::thread::id mainThread = std::this_thread::get_id();
  // Needs no lock: the threads merely post, and the callbacks that change it run one after another
  // inside step.
  int ran = 0;
  bool allOnMain = true;
  std::vector<std::thread> threads;
  for (int t = 0; t < 8; ++t)
    threads.emplace_back([&] {
      for (int i = 0; i < 200; ++i)
        director.getScheduler().postToMainThread([&] {
          ++ran;
          allOnMain = allOnMain && std::this_thread::get_id() == mainThread;
        });
    });
  // Joining first guarantees that all 1600 posts are queued, so a single step must run the lot.
  for (auto& thread : threads) thread.join();
  EXPECT_EQ(ran, 0) << "nothing runs before a frame";
  director.step();
  EXPECT_EQ(ran, 8 * 200);
  EXPECT_TRUE(allOnMain);
}

TEST_F(ThreadedPlatformTest, TasksRunInOrderOffTheMainThreadAndCompleteOnALaterFrame) {
  const std::thread::id mainThread = std::this_thread::get_id();
  std::vector<int> done;
  std::atomic<bool> workedOffMain{true};
  for (int i = 0; i < 5; ++i)
    pool.enqueue(
        TaskPool::Queue::InputOutput,
        [&] {
          if (std::this_thread::get_id() == mainThread) workedOffMain = false;
        },
        [&done, i] { done.push_back(i); });
  pool.enqueue(
      TaskPool::Queue::Network, [] {}, [&done] { done.push_back(99); });
  // Waits for the work, not for the completions, which stay queued until the step below.
  pool.waitUntilIdle();
  EXPECT_TRUE(done.empty()) << "completions wait for the main thread";
  director.step();
  EXPECT_TRUE(workedOffMain);
  ASSERT_EQ(done.size(), 6u);
  // The network worker runs beside it, so its completion may come anywhere.
  done.erase(std::find(done.begin(), done.end(), 99));
  EXPECT_EQ(done, (std::vector<int>{0, 1, 2, 3, 4})) << "the IO worker keeps its order";
}

TEST_F(ThreadedPlatformTest, WorkerReadsGoThroughTheInstalledDelegate) {
  TempDir assets;
  assets.write("endgate.db", "database bytes");
  // The root is set before the new delegate is installed and not repeated, so the reads below also
  // depend on it holding for that delegate.
  FileUtils::getInstance()->setAssetRoot(assets.path());
  auto* delegate = new CountingFileUtils();
  FileUtils::setDelegate(delegate);
  std::atomic<size_t> size{0};
  for (int i = 0; i < 4; ++i)
    pool.enqueue(TaskPool::Queue::InputOutput,
                 [&] { size += FileUtils::getInstance()->getDataFromFile("endgate.db").getSize(); });
  // A thread outside the pool, to show that the delegate is in force for the whole process and not
  // just for the pool's workers.
  std::thread loader([&] { size += FileUtils::getInstance()->getDataFromFile("endgate.db").getSize(); });
  loader.join();
  // These tasks have no completion, so no step is needed before the results are read.
  pool.waitUntilIdle();
  EXPECT_EQ(delegate->reads.load(), 5);
  // Four pool reads and one from the thread, 14 bytes each, make 70.
  EXPECT_EQ(size.load(), 5 * std::string("database bytes").size());
}
