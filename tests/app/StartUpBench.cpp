// The start-up work beyond the splash's fixed time, headless: the services
// the welcome sequence makes (with a fresh player's store and the endgame
// database copied from the assets), the advertisements cached, the main
// menu's twelve pictures loaded and the menu built.
//
//   build/tests/app/app_bench --benchmark_min_time=0.5
#include <benchmark/benchmark.h>

#include <string>

#include "app/MainMenuScene.h"
#include "platform/Director.h"
#include "platform/FileUtils.h"
#include "platform/PlatformReset.h"
#include "platform/RefPtr.h"
#include "services/Ads.h"
#include "services/EndGameData.h"
#include "services/FileUtilsDecrypt.h"
#include "services/ServicesReset.h"
#include "services/SettingData.h"
#include "services/UserData.h"
#include "services/UserInfo.h"
#include "tests/support/TempDir.h"

namespace {

// A fresh process as far as the game can tell: no services, empty caches,
// an empty writable directory, the deciphering file access installed.
void freshStart(const TempDir& data) {
  ResetServicesForTesting();
  platform::ResetPlatform();
  platform::FileUtils* files = platform::FileUtils::getInstance();
  files->setAssetRoot(std::string(XQ_SOURCE_DIR) + "/assets/");
  files->setWritablePath(data.path());
  FileUtilsDecrypt* decrypt = new FileUtilsDecrypt();
  decrypt->init();
  platform::FileUtils::setDelegate(decrypt);
}

void makeServices() {
  SettingData::getInstance();
  UserData::getInstance();
  UserInfo::getInstance();
  EndGameData::getInstance();
  Ads::getInstance()->cacheAllAds();
}

void preloadMenu() {
  bool done = false;
  MainMenuScene::preload([&done] { done = true; });
  while (!done) platform::Director::getInstance().step();
}

void BM_StartUpWork(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    TempDir data;
    freshStart(data);
    state.ResumeTiming();
    makeServices();
    preloadMenu();
    platform::RefPtr<MainMenuScene> menu(MainMenuScene::create());
    benchmark::DoNotOptimize(menu.get());
    state.PauseTiming();
    menu = nullptr;
    ResetServicesForTesting();
    platform::ResetPlatform();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_StartUpWork)->Unit(benchmark::kMillisecond);

// The services alone, on a player's second start (store and copy exist).
void BM_ServicesOnASecondStart(benchmark::State& state) {
  TempDir data;
  freshStart(data);
  makeServices();
  for (auto _ : state) {
    state.PauseTiming();
    ResetServicesForTesting();
    state.ResumeTiming();
    makeServices();
  }
  ResetServicesForTesting();
  platform::ResetPlatform();
}
BENCHMARK(BM_ServicesOnASecondStart)->Unit(benchmark::kMillisecond);

}  // namespace
