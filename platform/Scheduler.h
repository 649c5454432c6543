#pragma once

#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace platform {

class Node;

// Functions posted to the main thread, and functions scheduled on frame time.
//
// Posting is thread-safe. The frame loop seals the queue when a frame begins
// and runs only what was sealed, so a function posted during the frame (from
// an input handler, from another posted function, from a worker) runs on the
// next frame, never inline.
//
// Scheduled functions belong to a node (or to none) and fire only while their
// node runs; one scheduled during an update first fires on the next update.
class Scheduler {
 public:
  void postToMainThread(std::function<void()> fn);
  size_t pendingPostCount() const;

  // fn receives the time since it last fired. interval 0 fires every frame.
  // Scheduling an existing (owner, key) replaces it.
  void schedule(Node* owner, const std::string& key, float interval, std::function<void(float)> fn);
  void unschedule(const Node* owner, const std::string& key);
  void unscheduleAll(const Node* owner);
  bool isScheduled(const Node* owner, const std::string& key) const;

  // Frame-loop steps.
  void sealPostedFunctions();
  void runSealedFunctions();
  void updateTimers(float dt);

  void reset();

 private:
  struct Timer {
    Node* owner;
    std::string key;
    float interval;
    float elapsed;
    std::function<void(float)> fn;
    bool dead;
    bool fresh;
  };
  Timer* findTimer(const Node* owner, const std::string& key);
  const Timer* findTimer(const Node* owner, const std::string& key) const;

  mutable std::mutex _postMutex;
  std::vector<std::function<void()>> _posted;
  std::vector<std::function<void()>> _sealed;

  std::vector<Timer> _timers;
  bool _updating = false;
};

}  // namespace platform
