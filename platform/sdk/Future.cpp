/*
 * Reads the shared result under its own lock. Each getter locks separately, so check status first
 * and read the error afterwards.
 */
#include "platform/sdk/Future.h"

namespace platform {
namespace sdk {

FutureStatus Future::status() const {
  if (!_state) return FutureStatus::Invalid;
  std::lock_guard<std::mutex> lock(_state->mutex);
  return _state->complete ? FutureStatus::Complete : FutureStatus::Pending;
}

int Future::error() const {
  // Zero also comes back for an invalid or pending future, so it proves success only once the
  // status is Complete.
  if (!_state) return 0;
  std::lock_guard<std::mutex> lock(_state->mutex);
  return _state->error;
}

std::string Future::errorMessage() const {
  if (!_state) return std::string();
  std::lock_guard<std::mutex> lock(_state->mutex);
  return _state->message;
}

}  // namespace sdk
}  // namespace platform
