#pragma once

#include <chrono>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "engine/AIPlayer.h"
#include "game/model/Rule.h"
#include "game/table/Board.h"
#include "game/table/GameLayer.h"
#include "game/table/UIPlayer.h"
#include "platform/Button.h"
#include "platform/CustomEvent.h"
#include "platform/HostBridge.h"
#include "platform/SceneInspector.h"
#include "scenes/match/FightScene.h"
#include "services/Ads.h"
#include "services/AdsSettings.h"
#include "services/PlatformUtils.h"
#include "services/UserData.h"
#include "tests/engine/ScriptedEngine.h"
#include "tests/scenes/match/MatchTest.h"

// The host's advertisement bridge and share sheet as a phone host offers
// them, recording what the game asks. isAdsLoaded answers true for the
// placements named in `loaded` ("REWARD", "VIDEO").
class MatchHostFake {
 public:
  MatchHostFake() {
    using platform::HostBridge;
    using platform::HostValue;
    const std::string ads = AdsSettings::current().bridgeClass;
    for (const char* method : {"initAds", "cacheAds", "destroyAds", "showAds", "hideAds"})
      HostBridge::getInstance().registerStaticMethod(ads, method, HostBridge::VOID_WITH_HASHTABLE,
                                                     [this, method](const platform::HostArguments& args) {
                                                       record(method, args);
                                                       return HostValue();
                                                     });
    HostBridge::getInstance().registerStaticMethod(ads, "isAdsLoaded", HostBridge::BOOLEAN_WITH_HASHTABLE,
                                                   [this](const platform::HostArguments& args) {
                                                     const std::string name = record("isAdsLoaded", args);
                                                     std::lock_guard<std::mutex> lock(_mutex);
                                                     return HostValue(loaded.count(name) != 0);
                                                   });
    HostBridge::getInstance().registerStaticMethod(
        PlatformUtils::ACTIVITY_CLASS, "share", "(Ljava/lang/String;Ljava/lang/String;)V",
        [this](const platform::HostArguments& args) {
          std::lock_guard<std::mutex> lock(_mutex);
          shared.push_back(std::get<std::string>(args.at(0)) + " " + std::get<std::string>(args.at(1)));
          return HostValue();
        });
  }
  // "method PLACEMENT" for each advertisement call.
  std::vector<std::string> calls(const std::string& method) const {
    std::lock_guard<std::mutex> lock(_mutex);
    std::vector<std::string> out;
    for (const std::string& c : _calls)
      if (c.rfind(method + " ", 0) == 0) out.push_back(c);
    return out;
  }
  void setLoaded(std::set<std::string> names) {
    std::lock_guard<std::mutex> lock(_mutex);
    loaded = std::move(names);
  }

  std::vector<std::string> shared;

 private:
  // The placement's name for its unit id.
  std::string record(const std::string& method, const platform::HostArguments& args) {
    const platform::HostTable table = std::get<platform::HostTable>(args.at(0));
    const std::string unit = table.count("placementId") ? table.at("placementId") : "";
    std::string name = unit;
    for (const AdsConfig& config : Ads::AdsConfigs())
      for (const AdsSubConfig& vendor : config.vendors)
        if (vendor.placementId == unit) name = config.name;
    std::lock_guard<std::mutex> lock(_mutex);
    _calls.push_back(method + " " + name);
    return name;
  }

  mutable std::mutex _mutex;
  std::vector<std::string> _calls;
  std::set<std::string> loaded;
};

// A game table pushed over the bare root scene, with the host fakes, a
// record of the table's events and helpers to touch the board and popups.
class FightTest : public MatchTest {
 protected:
  using Lines = std::vector<std::string>;

  void SetUp() override {
    MatchTest::SetUp();
    platform::HostBridge::getInstance().clear();
    host = std::make_unique<MatchHostFake>();
  }
  void TearDown() override {
    // Off the stack (and the computer's threads joined) before the services go.
    director().popToRootScene();
    director().runFrames(3);
    platform::HostBridge::getInstance().clear();
    MatchTest::TearDown();
  }

  static FightScene::ComputerMaker scripted(const ScriptedEngine& engine) {
    AIPlayer::Engine body = engine.body();
    return [body]() { return AIPlayer::create(body, QuickTiming()); };
  }
  // An engine that searches until told to stop and then has no move; the
  // computer thinks for a long time in the game's clock.
  static ScriptedEngine::Script thinksForever() {
    return [](const std::string& line) -> Lines {
      if (line == "stop") return {"nobestmove"};
      return ScriptedEngine::standard(line);
    };
  }

  // The built-in engine with room for a loaded machine: a level-0 search
  // takes milliseconds, but sanitizer builds running side by side can stall
  // it past the product's one-second grace, and a hint would then come back
  // empty.
  static FightScene::ComputerMaker patientEngine() {
    return [] {
      AIPlayer::Timing t;
      t.searchGraceMs = 15000;
      return AIPlayer::create(nullptr, t);
    };
  }

  FightScene* pushFight(FightScene::ComputerMaker maker = patientEngine(), int level = -1,
                        const std::string& fen = Board::START_FEN) {
    FightScene* fight =
        FightScene::createWithComputer(FightScene::HUMAN, FightScene::COMPUTER, level, fen, std::move(maker));
    if (fight == nullptr) return nullptr;
    director().pushScene(fight);
    director().step();
    return fight;
  }
  static FightScene* runningFight() { return dynamic_cast<FightScene*>(director().getRunningScene()); }

  void recordEvents() {
    for (const char* name : {"EV_WHITE_START", "EV_BLACK_START", "EV_CHECKED", "EV_MATED", "EV_ILLEGAL", "EV_GAMEOVER",
                             "EV_REGRET", "EV_TIP"}) {
      director().getEventDispatcher().addCustomListener(name, [this](platform::CustomEvent& e) {
        events.push_back(e.text() ? e.getName() + ":" + *e.text() : e.getName());
      });
    }
  }
  int count(const std::string& entry) const {
    int n = 0;
    for (const std::string& e : events) n += e == entry;
    return n;
  }

  // Frames of the test clock until `done` holds; the bound is wall time, for
  // the engine's thread.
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
  // Until the person may touch the board again (or the game is over).
  static bool awaitHumanTurn(FightScene* fight) {
    return pumpUntil([fight] { return fight->getGameLayer()->isGameOver() || fight->getHuman()->isTouchEnabled(); });
  }

  static platform::Point worldOf(const Board* board, int x, int y) {
    return board->getPieceLayer()->convertToWorldSpace(
        board->convertIndexToLocalCoord(platform::Point(static_cast<float>(x), static_cast<float>(y))));
  }
  // Taps origin and destination of a move and lets it land.
  static void play(const Board* board, const std::string& move) {
    platform::TouchScript::tap(worldOf(board, move[0] - 'a', move[1] - '0'));
    director().step();
    platform::TouchScript::tap(worldOf(board, move[2] - 'a', move[3] - '0'));
    director().runFor(Board::MOVE_DURATION + 0.1f);
  }
  // A move of the side to move that mates, or "".
  static std::string mateInOne(const Board* board) {
    const std::string position = board->getFenWithMove();
    for (const std::string& move : Rule::getInstance()->generateAllMoves(position)) {
      const std::string after = position + (position.find(" moves ") == std::string::npos ? " moves " : " ") + move;
      if (Rule::getInstance()->isMate(after)) return move;
    }
    return "";
  }

  // The visible button of the running scene with the localized title.
  static platform::Button* button(const std::string& key) {
    platform::Scene* running = director().getRunningScene();
    if (running == nullptr) return nullptr;
    const std::string title = text(key);
    for (platform::Button* b : platform::SceneInspector::findAllOf<platform::Button>(*running))
      if (b->getTitleText() == title && b->isShownOnStage()) return b;
    return nullptr;
  }
  // Taps it and lets the popup's answer run.
  static bool tapButton(const std::string& key) {
    platform::Button* b = button(key);
    if (b == nullptr) return false;
    platform::TouchScript::tapNode(*b);
    director().runFor(0.2f);
    return true;
  }
  template <class T>
  static std::vector<T*> shown() {
    platform::Scene* running = director().getRunningScene();
    std::vector<T*> out;
    if (running == nullptr) return out;
    for (T* node : platform::SceneInspector::findAllOf<T>(*running))
      if (node->isRunning()) out.push_back(node);
    return out;
  }
  static std::vector<UserData::SaveElement> rowsOfType(int type) {
    std::vector<UserData::SaveElement> rows, out;
    UserData::getInstance()->querySaveTbl(rows);
    for (const UserData::SaveElement& r : rows)
      if (r.type == type) out.push_back(r);
    return out;
  }
  static int keep(UserData::SaveElement row) { return UserData::getInstance()->insertSaveElement(row); }

  std::unique_ptr<MatchHostFake> host;
  std::vector<std::string> events;
};
