#include "platform/PlatformReset.h"

#include "platform/Director.h"
#include "platform/FileUtils.h"
#include "platform/HostBridge.h"
#include "platform/HostDevice.h"
#include "platform/TaskPool.h"

namespace platform {

void ResetPlatform() {
  // Workers first: nothing may post or read files while the rest resets.
  TaskPool::getInstance().waitUntilIdle();
  Director::getInstance().reset();
  FileUtils::resetForTesting();
  HostBridge::getInstance().clear();
  HostDevice::getInstance().reset();
}

}  // namespace platform
