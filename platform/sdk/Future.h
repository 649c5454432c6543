#pragma once

#include <memory>
#include <mutex>
#include <string>

namespace platform {
namespace sdk {

enum class FutureStatus { Complete, Pending, Invalid };

// The result of an asynchronous SDK call, as the advertisement SDK hands it
// out: a status, and once complete an error code (0 for success) and the
// SDK's message. Copies share one result; a default-made future is invalid.
// Readable from any thread while the SDK completes it on another.
class Future {
 public:
  Future() = default;

  FutureStatus status() const;
  int error() const;
  std::string errorMessage() const;

 private:
  friend class Promise;
  struct State {
    mutable std::mutex mutex;
    bool complete = false;
    int error = 0;
    std::string message;
  };
  explicit Future(std::shared_ptr<State> state) : _state(std::move(state)) {}

  std::shared_ptr<State> _state;
};

}  // namespace sdk
}  // namespace platform
