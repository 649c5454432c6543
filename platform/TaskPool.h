#pragma once

#include <functional>

#include "platform/TaskWorker.h"

namespace platform {

// The asynchronous task pool: one worker for file and database work, one for
// the network. Each runs its tasks in order on its own thread; a task's
// completion is posted to the main thread and so runs on a later frame.
class TaskPool {
 public:
  enum class Queue { InputOutput, Network };

  static TaskPool& getInstance();

  void enqueue(Queue queue, std::function<void()> task, std::function<void()> completion = {});
  // Blocks until both workers have finished everything given so far (their
  // completions may still wait for a frame).
  void waitUntilIdle();

 private:
  TaskPool() = default;
  TaskWorker& worker(Queue queue) { return queue == Queue::InputOutput ? _inputOutput : _network; }

  TaskWorker _inputOutput;
  TaskWorker _network;
};

}  // namespace platform
