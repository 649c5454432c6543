#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace platform {

// One worker thread running its tasks in the order given. The thread starts
// with the first task and lives as long as the worker.
class TaskWorker {
 public:
  TaskWorker() = default;
  ~TaskWorker();
  TaskWorker(const TaskWorker&) = delete;
  TaskWorker& operator=(const TaskWorker&) = delete;

  void enqueue(std::function<void()> task);
  // Blocks until every task given so far has finished.
  void waitUntilIdle();

 private:
  void run();

  std::mutex _mutex;
  std::condition_variable _wake;
  std::condition_variable _idle;
  std::deque<std::function<void()>> _tasks;
  bool _busy = false;
  bool _stopping = false;
  std::thread _thread;
};

}  // namespace platform
