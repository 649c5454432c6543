#pragma once

#include <atomic>

namespace platform {
namespace sdk {

// What the SDK needs of the host: its native-interface environment and its
// current activity (the window advertisements are shown over). Both are
// opaque handles; the activity is null while the host has none, and the
// SDK then shows nothing full-screen. Readable from any thread.
class HostContext {
 public:
  static const void* environment();
  static const void* activity();
  static void setActivity(const void* activity);
  // Back to the default host: an environment and an activity are available.
  static void reset();

  static const void* defaultActivity();

 private:
  static std::atomic<const void*>& activitySlot();
};

}  // namespace sdk
}  // namespace platform
