/*
 * Completes a result that the promise and its futures share through one pointer; the state's mutex
 * guards flag, error and message, so they change together.
 */
#include "platform/sdk/Promise.h"

namespace platform {
namespace sdk {

Promise::Promise() : _state(std::make_shared<Future::State>()) {}

bool Promise::isComplete() const {
  std::lock_guard<std::mutex> lock(_state->mutex);
  return _state->complete;
}

void Promise::complete(int error, const std::string& message) {
  std::lock_guard<std::mutex> lock(_state->mutex);
  if (_state->complete) return;
  _state->complete = true;
  _state->error = error;
  _state->message = message;
}

}  // namespace sdk
}  // namespace platform
