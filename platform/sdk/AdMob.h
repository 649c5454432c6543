#pragma once

namespace platform {
namespace sdk {

// The advertisement module as a whole.
class AdMob {
 public:
  AdMob() = delete;
  static void terminate();
};

}  // namespace sdk
}  // namespace platform
