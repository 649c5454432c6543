/*
 * Records the shutdown as one call line; objects and events stay as they are.
 */
#include "platform/sdk/AdMob.h"

#include "platform/sdk/FakeSdk.h"

namespace platform {
namespace sdk {

void AdMob::terminate() { FakeSdk::getInstance().recordCall("AdMob.terminate"); }

}  // namespace sdk
}  // namespace platform
