#pragma once

#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/Button.h"
#include "platform/Director.h"
#include "platform/FileUtils.h"
#include "platform/HostBridge.h"
#include "scenes/tutorial/TutorialMenuScene.h"
#include "services/AdsSettings.h"
#include "services/Localization.h"
#include "tests/services/ServicesTest.h"
#include "tools/make-content-db/ContentDbBuilder.h"

// The tutorial menu over the shipped pictures and texts, headless, on the
// test clock. A case ships its own "tutorial.db" (built from a source text)
// or the real one; the advertisement bridge records "method adsType" ("1"
// is the banner) and reports the banner loaded when told to.
class TutorialTest : public ServicesTest {
 protected:
  void SetUp() override {
    ServicesTest::SetUp();
    platform::FileUtils::getInstance()->setAssetRoot(std::string(XQ_SOURCE_DIR) + "/assets");
    recordAdsBridge();
  }
  void TearDown() override {
    // The analysis scene's computer goes before the services do.
    director().popToRootScene();
    director().runFrames(3);
    ServicesTest::TearDown();
  }

  static platform::Director& director() { return platform::Director::getInstance(); }
  static std::string text(const std::string& key) { return Localization::getInstance()->getLocalizationString(key); }

  // "tutorial.db" of the assets becomes the database built from `source`.
  void shipTutorial(const std::string& source) {
    std::string error;
    const std::string path = fixtures.path() + "tutorial.db";
    ASSERT_TRUE(ContentDbBuilder::build(source, path, false, "", error)) << error;
    platform::FileUtils::getInstance()->setFileNameLookupTable({{"tutorial.db", path}});
  }

  // Frames until the condition holds; the input-output worker runs in real
  // time, so a frame that finds nothing waits a little.
  template <class F>
  static bool pumpUntil(F done, double seconds = 10) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < deadline) {
      if (done()) return true;
      director().step();
      std::this_thread::sleep_for(std::chrono::microseconds(300));
    }
    return done();
  }
  static bool loaded(const TutorialMenuScene* menu) {
    return pumpUntil([menu] { return !menu->isLoading(); });
  }

  // The menu as the running scene, its list built.
  TutorialMenuScene* enter(int category = TutorialMenuScene::TOP_CATEGORY) {
    TutorialMenuScene* menu = TutorialMenuScene::create(category);
    if (menu == nullptr) return nullptr;
    if (director().getRunningScene() == nullptr) {
      director().runWithScene(menu);
    } else {
      director().replaceScene(menu);
    }
    director().step();
    return loaded(menu) ? menu : nullptr;
  }

  // The button of each row, in list order.
  static std::vector<platform::Button*> rowButtons(const TutorialMenuScene* menu) {
    std::vector<platform::Button*> buttons;
    for (platform::Widget* row : menu->getListView()->getItems())
      for (platform::Node* child : row->getChildren())
        if (auto* button = dynamic_cast<platform::Button*>(child)) buttons.push_back(button);
    return buttons;
  }
  static platform::Button* rowButton(const TutorialMenuScene* menu, int tag) {
    for (platform::Button* button : rowButtons(menu))
      if (button->getTag() == tag) return button;
    return nullptr;
  }

  int adsCount(const std::string& call) {
    std::lock_guard<std::mutex> lock(adsMutex);
    int count = 0;
    for (const std::string& line : ads) count += line == call ? 1 : 0;
    return count;
  }

  TempDir fixtures;
  bool bannerLoaded = false;

 private:
  void recordAdsBridge() {
    const std::string bridge = AdsSettings::current().bridgeClass;
    auto typeOf = [](const platform::HostArguments& args) {
      if (args.empty()) return std::string();
      const auto* table = std::get_if<platform::HostTable>(&args[0]);
      if (table == nullptr) return std::string();
      const auto found = table->find("adsType");
      return found == table->end() ? std::string() : found->second;
    };
    for (const char* method : {"initAds", "cacheAds", "showAds", "hideAds", "destroyAds"}) {
      platform::HostBridge::getInstance().registerStaticMethod(
          bridge, method, platform::HostBridge::VOID_WITH_HASHTABLE,
          [this, typeOf, name = std::string(method)](const platform::HostArguments& args) {
            std::lock_guard<std::mutex> lock(adsMutex);
            ads.push_back(name + " " + typeOf(args));
            return platform::HostValue();
          });
    }
    platform::HostBridge::getInstance().registerStaticMethod(
        bridge, "isAdsLoaded", platform::HostBridge::BOOLEAN_WITH_HASHTABLE,
        [this, typeOf](const platform::HostArguments& args) {
          return platform::HostValue(bannerLoaded && typeOf(args) == "1");
        });
  }

  std::mutex adsMutex;
  std::vector<std::string> ads;
};
