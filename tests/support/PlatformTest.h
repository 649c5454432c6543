#pragma once

#include <gtest/gtest.h>

#include "platform/PlatformReset.h"

// Base fixture for every test that touches the platform's process-wide
// objects: each case starts and ends with a fresh platform. The reset in
// TearDown takes the running scene down, so its exit callbacks run then:
// they may use the fixture's members but not locals of the test body.
class PlatformTest : public ::testing::Test {
 protected:
  void SetUp() override { platform::ResetPlatform(); }
  void TearDown() override { platform::ResetPlatform(); }
};
