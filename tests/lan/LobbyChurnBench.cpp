// A frame of the host's lobby while devices join its room and leave again
// as fast as they can: 1, 2 and 4 such devices at once, and none for the
// frame at rest. Frames are 1/60 s apart, as on the device; each one's own
// time is what is measured (the wait between them is not).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "lan/LANCreateScene.h"
#include "lan/RoomManager.h"
#include "platform/Director.h"
#include "platform/FileUtils.h"
#include "platform/Log.h"
#include "platform/PlatformReset.h"
#include "platform/Scene.h"
#include "platform/TaskPool.h"
#include "services/ServicesReset.h"
#include "tests/lan/LanTestSupport.h"
#include "tests/lan/WireClient.h"
#include "tests/support/TempDir.h"

namespace {

using Clock = std::chrono::steady_clock;

platform::Director& director() { return platform::Director::getInstance(); }

void BM_CreateLobbyFrameUnderChurn(benchmark::State& state) {
  const int devices = static_cast<int>(state.range(0));
  // The no-op sink drops log lines for the whole run; the previous sink is kept so the last step
  // can put it back.
  const platform::Log::Sink previous = platform::Log::setSink([](const std::string&) {});
  platform::ResetPlatform();
  ResetServicesForTesting();
  TempDir writable;
  platform::FileUtils::getInstance()->setAssetRoot(std::string(XQ_SOURCE_DIR) + "/assets");
  platform::FileUtils::getInstance()->setWritablePath(writable.path());
  RoomManager::getInstance()->setNetwork(lantest::loopbackNetwork());
  // An empty scene goes underneath the lobby, so popToRootScene at the end has a scene to return
  // to.
  director().runWithScene(platform::Scene::create());
  director().step();
  LANCreateScene* lobby = LANCreateScene::create();
  director().pushScene(lobby);
  director().step();
  // Steps with zero frame time, for up to 10 s of real time, until the lobby has a client; churn
  // starts only after that.
  const bool created = lantest::waitFor([&] {
    director().step(0);
    return lobby->getClient() != nullptr;
  });
  if (!created) {
    state.SkipWithError("the lobby found no room");
    return;
  }

  const int port = RoomManager::getInstance()->getNetwork().roomPort;
  std::atomic<size_t> cycles{0};
  std::atomic<bool> churning{true};
  std::vector<std::thread> churn;
  for (int d = 0; d < devices; ++d) {
    // The device number is copied because the loop changes it; the counter and the flag are shared
    // by reference, so the threads must be joined before this function returns.
    churn.emplace_back([&, d] {
      for (size_t i = 0; churning; ++i) {
        lantest::WireClient member;
        // Device 1 on its third pass joins as "1-2", so no name is used twice. Only a completed
        // join counts as a cycle.
        if (member.connect(port) && member.join(std::to_string(d) + "-" + std::to_string(i))) ++cycles;
      }
    });
  }
  const auto frame = std::chrono::microseconds(1000000 / 60);
  const auto began = Clock::now();
  auto next = began;
  double slowest = 0;
  size_t popups = 0;
  for (auto _ : state) {
    const auto start = Clock::now();
    director().step(1.0f / 60);
    const double took = std::chrono::duration<double>(Clock::now() - start).count();
    state.SetIterationTime(took);
    slowest = std::max(slowest, took);
    popups = std::max(popups, lobby->getChildrenCount());
    next += frame;
    // Deadlines advance in fixed steps from the start, so one slow frame does not shift the rest:
    // after a 20 ms first frame the 16.666 ms deadline has passed, there is no wait, and the next
    // deadline is still 33.332 ms.
    std::this_thread::sleep_until(std::max(next, Clock::now()));
  }
  // Real time including the waits, since the devices churn during those too.
  const double seconds = std::chrono::duration<double>(Clock::now() - began).count();
  churning = false;
  for (std::thread& device : churn) device.join();
  state.counters["cycles/s"] = static_cast<double>(cycles) / seconds;
  state.counters["slowest_ms"] = slowest * 1000;
  state.counters["most_children"] = static_cast<double>(popups);

  director().popToRootScene();
  director().runFrames(3);
  platform::TaskPool::getInstance().waitUntilIdle();
  RoomManager::getInstance()->setNetwork(RoomManager::Network());
  ResetServicesForTesting();
  platform::ResetPlatform();
  platform::Log::setSink(previous);
}
// The fixed 600 frames last about 10 s when paced, which gives each device count a similar stretch
// of churn.
BENCHMARK(BM_CreateLobbyFrameUnderChurn)
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->Arg(4)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(600);

}  // namespace
