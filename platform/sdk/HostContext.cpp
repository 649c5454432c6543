/*
 * Supplies a fixed environment handle and an activity that the host can swap at run time through
 * one atomic pointer.
 */
#include "platform/sdk/HostContext.h"

namespace platform {
namespace sdk {

namespace {
// Only the addresses serve as handles; the values are not read.
const char kEnvironment = 0;
const char kActivity = 0;
}  // namespace

std::atomic<const void*>& HostContext::activitySlot() {
  // Built on first use, so static initialisers elsewhere can call it too.
  static std::atomic<const void*> slot{&kActivity};
  return slot;
}

const void* HostContext::environment() { return &kEnvironment; }
const void* HostContext::activity() { return activitySlot().load(); }
void HostContext::setActivity(const void* activity) { activitySlot().store(activity); }
void HostContext::reset() { activitySlot().store(&kActivity); }
const void* HostContext::defaultActivity() { return &kActivity; }

}  // namespace sdk
}  // namespace platform
