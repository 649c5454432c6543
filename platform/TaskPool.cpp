#include "platform/TaskPool.h"

#include "platform/Director.h"

namespace platform {

TaskPool& TaskPool::getInstance() {
  // Never destroyed, like the other platform singletons: a worker may still
  // post to the director while the process exits.
  static TaskPool* pool = new TaskPool();
  return *pool;
}

void TaskPool::enqueue(Queue queue, std::function<void()> task, std::function<void()> completion) {
  Scheduler& scheduler = Director::getInstance().getScheduler();
  worker(queue).enqueue([task = std::move(task), completion = std::move(completion), &scheduler]() mutable {
    if (task) task();
    if (completion) scheduler.postToMainThread(std::move(completion));
  });
}

void TaskPool::waitUntilIdle() {
  _inputOutput.waitUntilIdle();
  _network.waitUntilIdle();
}

}  // namespace platform
