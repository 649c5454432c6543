#pragma once

namespace platform {

// Puts every process-wide platform object back to its first state: waits
// for the task pool to go idle, takes down the scene stack, drains the
// release pool, drops listeners, actions, schedules, posts and input,
// restores the default screen, clock, file utilities, device facts and host
// registry. Tests call it before and after each case (the PlatformTest
// fixture in tests/support/PlatformTest.h does).
void ResetPlatform();

}  // namespace platform
