#pragma once

#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/Director.h"
#include "platform/sdk/FakeSdk.h"
#include "services/Ads.h"
#include "services/AdsSettings.h"
#include "services/Firebase.h"
#include "services/ServicesReset.h"
#include "tests/support/PlatformTest.h"

// Every case starts without the advertisement singletons, with a fresh SDK
// stand-in and platform, and takes them down again.
class AdsFixture : public PlatformTest {
 protected:
  void SetUp() override {
    PlatformTest::SetUp();
    takeDown();
  }
  void TearDown() override {
    takeDown();
    PlatformTest::TearDown();
  }
  // The singletons, the version the market is read from, the SDK stand-in.
  static void takeDown() {
    ResetServicesForTesting();
    platform::sdk::FakeSdk::getInstance().reset();
  }

  // Frames until the posted results have run (they run a frame later).
  void frames(int count = 2) { platform::Director::getInstance().runFrames(count); }

  platform::sdk::FakeSdk& sdk = platform::sdk::FakeSdk::getInstance();
  const AdsSettings settings = AdsSettings::current();
};

// Collects the results a callback receives and whether each came on the
// thread that made the recorder (the main thread).
class ResultRecorder {
 public:
  using Result = std::pair<int, std::string>;

  Ads::AdsCallback callback() {
    return [this](int code, const std::string& message) {
      std::lock_guard<std::mutex> lock(_mutex);
      _results.emplace_back(code, message);
      if (std::this_thread::get_id() != _main) _offMain = true;
    };
  }
  std::vector<Result> results() const {
    std::lock_guard<std::mutex> lock(_mutex);
    return _results;
  }
  std::vector<int> codes() const {
    std::vector<int> codes;
    for (const Result& r : results()) codes.push_back(r.first);
    return codes;
  }
  bool allOnMainThread() const {
    std::lock_guard<std::mutex> lock(_mutex);
    return !_offMain;
  }

 private:
  mutable std::mutex _mutex;
  std::vector<Result> _results;
  bool _offMain = false;
  const std::thread::id _main = std::this_thread::get_id();
};
