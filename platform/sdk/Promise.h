#pragma once

#include <memory>
#include <string>

#include "platform/sdk/Future.h"

namespace platform {
namespace sdk {

// The SDK's side of a future: completes it once; later completions are
// ignored, as a finished call cannot finish again.
class Promise {
 public:
  Promise();

  Future future() const { return Future(_state); }
  bool isComplete() const;
  void complete(int error, const std::string& message = std::string());

 private:
  std::shared_ptr<Future::State> _state;
};

}  // namespace sdk
}  // namespace platform
