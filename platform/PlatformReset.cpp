#include "platform/PlatformReset.h"

#include "platform/Director.h"

namespace platform {
namespace testing {

void ResetPlatform() { Director::getInstance().reset(); }

}  // namespace testing
}  // namespace platform
