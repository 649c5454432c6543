#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <variant>
#include <vector>

#include "engine/AIPlayer.h"
#include "game/model/PositionStruct.h"
#include "game/table/Board.h"
#include "platform/Button.h"
#include "platform/Director.h"
#include "platform/FileUtils.h"
#include "platform/HostBridge.h"
#include "platform/SceneInspector.h"
#include "platform/TaskPool.h"
#include "platform/Text.h"
#include "platform/TouchScript.h"
#include "scenes/challenge/ChallengeMapScene.h"
#include "scenes/challenge/ChallengeScene.h"
#include "services/Ads.h"
#include "services/AdsSettings.h"
#include "services/EndGameData.h"
#include "services/Localization.h"
#include "tests/engine/ScriptedEngine.h"
#include "tests/services/ServicesTest.h"

// The scene the challenge screens are pushed over (the main menu's place).
class RootScene : public platform::Scene {
 public:
  static RootScene* create() { return platform::createAndInit<RootScene>(); }
};

// An engine for the computer player of the challenge: its own moves are the
// first legal move of the position it is given; a hint (the long think time
// of the hint level) is answered by `hint`, by default "nobestmove".
class ChallengeEngine {
 public:
  using Hint = std::function<std::string(const std::string& position)>;

  ChallengeEngine()
      : _state(std::make_shared<State>()),
        _engine([state = _state](const std::string& line) { return state->answer(line); }) {}

  AIPlayer::Engine body() const { return _engine.body(); }
  void setHint(Hint hint) {
    std::lock_guard<std::mutex> lock(_state->mutex);
    _state->hint = std::move(hint);
  }
  int hints() const { return _engine.count("go time 30000"); }
  int moves() const { return _engine.count("go time 3000") - hints(); }
  const ScriptedEngine& scripted() const { return _engine; }

  // Scripted computer players over this engine, quick to start and stop.
  ChallengeScene::ComputerMaker maker() const {
    const AIPlayer::Engine engine = body();
    return [engine]() { return AIPlayer::create(engine, QuickTiming()); };
  }

 private:
  struct State {
    std::mutex mutex;
    std::string position;
    Hint hint;
    std::vector<std::string> answer(const std::string& line) {
      std::lock_guard<std::mutex> lock(mutex);
      if (line.rfind("position fen ", 0) == 0) {
        position = line.substr(13);
        return {};
      }
      if (line == "go time 30000") {
        return {hint ? (hint(position).empty() ? "nobestmove" : "bestmove " + hint(position)) : "nobestmove"};
      }
      if (line.rfind("go", 0) == 0) return {firstLegalMove(position)};
      return ScriptedEngine::standard(line);
    }
    static std::string firstLegalMove(const std::string& position) {
      SimplePosition::PositionStruct p;
      if (!p.FromFen(position)) return "nobestmove";
      int mvs[SimplePosition::MAX_GEN_MOVES];
      const int n = p.GenerateMoves(mvs);
      for (int i = 0; i < n; ++i) {
        if (!p.MakeMove(mvs[i])) continue;
        p.UndoMakeMove();
        return "bestmove " + SimplePosition::PositionStruct::MoveText(mvs[i]);
      }
      return "nobestmove";
    }
  };
  std::shared_ptr<State> _state;
  ScriptedEngine _engine;
};

// The host's advertisement bridge, answering isAdsLoaded from `loaded` and
// recording what was shown.
class AdsHostStandIn {
 public:
  AdsHostStandIn() {
    const std::string bridge = AdsSettings::current().bridgeClass;
    auto& host = platform::HostBridge::getInstance();
    for (const char* method : {"initAds", "cacheAds", "destroyAds", "hideAds"})
      host.registerStaticMethod(bridge, method, platform::HostBridge::VOID_WITH_HASHTABLE,
                                [this, method](const platform::HostArguments& args) {
                                  record(method, args);
                                  return platform::HostValue();
                                });
    host.registerStaticMethod(bridge, "showAds", platform::HostBridge::VOID_WITH_HASHTABLE,
                              [this](const platform::HostArguments& args) {
                                record("showAds", args);
                                return platform::HostValue();
                              });
    host.registerStaticMethod(
        bridge, "isAdsLoaded", platform::HostBridge::BOOLEAN_WITH_HASHTABLE,
        [this](const platform::HostArguments& args) { return platform::HostValue(loaded.count(unit(args)) != 0); });
  }
  int count(const std::string& method) const {
    std::lock_guard<std::mutex> lock(_mutex);
    int n = 0;
    for (const std::string& call : _calls) n += call.rfind(method + " ", 0) == 0;
    return n;
  }
  // The unit id of a placement of the shipped table.
  static std::string unitOf(const std::string& placement) {
    for (const AdsConfig& config : Ads::AdsConfigs())
      if (config.name == placement && !config.vendors.empty()) return config.vendors.front().placementId;
    return "";
  }

  std::set<std::string> loaded;  // unit ids

 private:
  static std::string unit(const platform::HostArguments& args) {
    const auto& table = std::get<platform::HostTable>(args.at(0));
    auto it = table.find("placementId");
    return it == table.end() ? std::string() : it->second;
  }
  void record(const std::string& method, const platform::HostArguments& args) {
    std::lock_guard<std::mutex> lock(_mutex);
    _calls.push_back(method + " " + unit(args));
  }
  mutable std::mutex _mutex;
  std::vector<std::string> _calls;
};

// Fresh platform and services with the shipped assets (pictures, language
// files, the endgame database) and a root scene.
class ChallengeTest : public ServicesTest {
 protected:
  void SetUp() override {
    ServicesTest::SetUp();
    platform::FileUtils::getInstance()->setAssetRoot(std::string(XQ_SOURCE_DIR) + "/assets");
    ChallengeMapScene::_endGameClass.clear();
    ChallengeMapScene::preload_counter = 0;
    root = RootScene::create();
    director().runWithScene(root);
    director().step();
  }
  void TearDown() override {
    // Every scene but the root goes, and with them their computer players.
    director().popToRootScene();
    director().step();
    root->removeAllChildren();
    director().step();
    ChallengeMapScene::_endGameClass.clear();
    ServicesTest::TearDown();
  }

  static platform::Director& director() { return platform::Director::getInstance(); }
  static std::string text(const std::string& key) { return Localization::getInstance()->getLocalizationString(key); }
  static void dispatch(const std::string& name) { director().getEventDispatcher().dispatchCustomEvent(name); }
  static void dispatch(const std::string& name, const std::string& payload) {
    director().getEventDispatcher().dispatchCustomEvent(name, &payload);
  }

  // Frames of the test clock until `done` holds, or `seconds` of wall time.
  template <class F>
  static bool pumpUntil(F done, double seconds = 20) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < deadline) {
      director().step();
      if (done()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
  }
  // The workers' tasks, then their completions on the main thread.
  static void settle() {
    platform::TaskPool::getInstance().waitUntilIdle();
    director().runFrames(3);
  }

  // A sub-gate row of the shipped database (group 1, index from 0).
  static EndGameData::EndGameItem shippedGate(int index) {
    std::vector<EndGameData::EndGameItem> items;
    EndGameData::getInstance()->queryEndGameItem(1, items);
    return items.at(static_cast<size_t>(index));
  }
  static EndGameData::EndGameItem gateWith(int number, const std::string& fen) {
    EndGameData::EndGameItem item;
    item.id = number;
    item.tid = 1;
    item.sort = number;
    item.data.id = number;
    item.data.SubTitle = "test gate";
    item.data.fen = fen;
    return item;
  }

  // The world point at the centre of a board point.
  static platform::Point worldOf(const Board* board, int file, int rank) {
    return board->getPieceLayer()->convertToWorldSpace(
        board->convertIndexToLocalCoord(platform::Point(static_cast<float>(file), static_cast<float>(rank))));
  }
  static void tapMove(const Board* board, const std::string& move) {
    platform::TouchScript::tap(worldOf(board, move[0] - 'a', move[1] - '0'));
    platform::TouchScript::tap(worldOf(board, move[2] - 'a', move[3] - '0'));
  }

  // The first button under `node` with that title, or null.
  static platform::Button* buttonTitled(platform::Node& node, const std::string& title) {
    for (platform::Button* b : platform::SceneInspector::findAllOf<platform::Button>(node))
      if (b->getTitleText() == title) return b;
    return nullptr;
  }
  // Whether a text widget under `node` shows exactly `words`.
  static bool showsText(platform::Node& node, const std::string& words) {
    for (platform::Text* t : platform::SceneInspector::findAllOf<platform::Text>(node))
      if (t->getString() == words) return true;
    return false;
  }

  RootScene* root = nullptr;
};
