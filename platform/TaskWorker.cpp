/*
 * Feeds a queue to one lazily started thread. The mutex guards the queue and both flags; _wake
 * tells the thread about work or shutdown, and _idle tells waiters that nothing is queued or
 * running.
 */
#include "platform/TaskWorker.h"

namespace platform {

// Tasks still queued at destruction run before the join returns, because the loop exits only on an
// empty queue.
TaskWorker::~TaskWorker() {
  {
    std::lock_guard<std::mutex> lock(_mutex);
    _stopping = true;
  }
  _wake.notify_all();
  if (_thread.joinable()) _thread.join();
}

void TaskWorker::enqueue(std::function<void()> task) {
  {
    std::lock_guard<std::mutex> lock(_mutex);
    _tasks.push_back(std::move(task));
    if (!_thread.joinable()) _thread = std::thread(&TaskWorker::run, this);
  }
  _wake.notify_one();
}

void TaskWorker::waitUntilIdle() {
  std::unique_lock<std::mutex> lock(_mutex);
  _idle.wait(lock, [this] { return _tasks.empty() && !_busy; });
}

void TaskWorker::run() {
  std::unique_lock<std::mutex> lock(_mutex);
  for (;;) {
    _wake.wait(lock, [this] { return _stopping || !_tasks.empty(); });
    if (_tasks.empty()) return;  // stopping with nothing left
    std::function<void()> task = std::move(_tasks.front());
    _tasks.pop_front();
    _busy = true;
    lock.unlock();
    if (task) task();
    task = nullptr;  // drop captures off the lock too
    lock.lock();
    _busy = false;
    if (_tasks.empty()) _idle.notify_all();
  }
}

}  // namespace platform
