#pragma once

#include <string>
#include <vector>

#include "game/table/Board.h"
#include "game/table/GameLayer.h"
#include "game/table/Player.h"
#include "platform/CustomListener.h"
#include "platform/Director.h"
#include "platform/FileUtils.h"
#include "platform/Scene.h"
#include "platform/TouchScript.h"
#include "services/ServicesReset.h"
#include "tests/support/PlatformTest.h"
#include "tests/support/TempDir.h"

// A running scene with the shipped pictures, a private writable directory
// and a record of the game-table events.
class TableTest : public PlatformTest {
 protected:
  void SetUp() override {
    PlatformTest::SetUp();
    ResetServicesForTesting();
    platform::FileUtils::getInstance()->setAssetRoot(std::string(XQ_SOURCE_DIR) + "/assets");
    platform::FileUtils::getInstance()->setWritablePath(writable.path());
    scene = platform::Scene::create();
    director().runWithScene(scene);
    director().step();
  }

  void TearDown() override {
    ResetServicesForTesting();
    PlatformTest::TearDown();
  }

  static platform::Director& director() { return platform::Director::getInstance(); }

  // Records "NAME" or "NAME:payload" for every game-table event.
  void recordEvents() {
    for (const char* name : {"EV_WHITE_START", "EV_BLACK_START", "EV_CHECKED", "EV_CAPTURE", "EV_MATED", "EV_ILLEGAL",
                             "EV_ILLEGAL_CHECKING", "EV_ILLEGAL_REPEAT", "EV_GAMEOVER", "EV_DRAW_EVENT"}) {
      director().getEventDispatcher().addCustomListener(name, [this](platform::CustomEvent& e) {
        events.push_back(e.text() ? e.getName() + ":" + *e.text() : e.getName());
      });
    }
  }

  std::vector<std::string> eventsNamed(const std::string& prefix) const {
    std::vector<std::string> out;
    for (const std::string& e : events)
      if (e.compare(0, prefix.size(), prefix) == 0) out.push_back(e);
    return out;
  }

  // The world point at the centre of a board point.
  static platform::Point worldOf(const Board* board, float x, float y) {
    return board->getPieceLayer()->convertToWorldSpace(board->convertIndexToLocalCoord(platform::Point(x, y)));
  }
  static void tapPoint(const Board* board, float x, float y) { platform::TouchScript::tap(worldOf(board, x, y)); }
  // Taps origin then destination of a move text.
  static void tapMove(const Board* board, const std::string& move) {
    tapPoint(board, static_cast<float>(move[0] - 'a'), static_cast<float>(move[1] - '0'));
    tapPoint(board, static_cast<float>(move[2] - 'a'), static_cast<float>(move[3] - '0'));
  }

  // Long enough for a move to land and the next side to start.
  static void letMoveLand() { director().runFor(Board::MOVE_DURATION + 0.05f); }

  TempDir writable;
  platform::Scene* scene = nullptr;
  std::vector<std::string> events;
};

// A side driven by the test: records what the table tells it and answers
// requests as told.
class ScriptedPlayer : public Player {
 public:
  static ScriptedPlayer* create() { return platform::createAndInit<ScriptedPlayer>(); }
  using Player::init;
  bool init() override { return Player::init("Scripted"); }
  void start(const std::string& fen) override {
    ++starts;
    running = true;
    lastPosition = fen;
  }
  void stop() override {
    ++stops;
    running = false;
  }
  void onRequest(const std::string& type, const std::string& payload, Answer answer) override {
    requests.push_back(type);
    lastPayload = payload;
    pendingAnswer = answer;
    if (answerAtOnce && answer) answer(answerWith);
  }
  void onReply(const std::string& type, const std::string& payload) override {
    replies.push_back(type + ":" + payload);
  }

  void move(const std::string& m) { delegate->onMoveRequest(m); }

  int starts = 0;
  int stops = 0;
  bool running = false;
  std::string lastPosition;
  std::string lastPayload;
  std::vector<std::string> requests;
  std::vector<std::string> replies;
  Answer pendingAnswer;
  bool answerAtOnce = true;
  bool answerWith = true;
};
