#pragma once

#include <string>

#include "platform/FileUtils.h"
#include "platform/HostDevice.h"
#include "platform/TaskPool.h"
#include "services/ServicesReset.h"
#include "tests/support/PlatformTest.h"
#include "tests/support/TempDir.h"

// A fresh platform and fresh services around each case, with the writable
// directory and the asset root in temporary folders of the case's own.
class ServicesTest : public PlatformTest {
 protected:
  void SetUp() override {
    PlatformTest::SetUp();
    ResetServicesForTesting();
    platform::FileUtils::getInstance()->setWritablePath(writable.path());
    platform::FileUtils::getInstance()->setAssetRoot(assets.path());
  }
  void TearDown() override {
    platform::TaskPool::getInstance().waitUntilIdle();
    ResetServicesForTesting();
    PlatformTest::TearDown();
  }

  void setAppVersion(const std::string& version) { platform::HostDevice::getInstance().setVersion(version); }
  std::string writablePath(const std::string& name) const { return writable.path() + name; }

  TempDir writable;
  TempDir assets;
};
