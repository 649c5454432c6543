#pragma once

#include <chrono>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/Button.h"
#include "platform/CheckBox.h"
#include "platform/Director.h"
#include "platform/FileUtils.h"
#include "platform/SceneInspector.h"
#include "platform/TouchScript.h"
#include "records/XQJsonFile.h"
#include "records/XQNode.h"
#include "scenes/research/ResearchFightScene.h"
#include "services/Localization.h"
#include "services/Utils.h"
#include "tests/engine/ScriptedEngine.h"
#include "tests/services/ServicesTest.h"

// The moves the scripted engine gives, one per search, in order; with none
// left it has no move ("nobestmove"). ScriptedEngine::DIES ends the engine.
class EngineMoves {
 public:
  void push(const std::string& move) {
    std::lock_guard<std::mutex> lock(_mutex);
    _moves.push_back(move);
  }
  std::string next() {
    std::lock_guard<std::mutex> lock(_mutex);
    if (_moves.empty()) return "";
    std::string move = _moves.front();
    _moves.pop_front();
    return move;
  }

 private:
  std::mutex _mutex;
  std::deque<std::string> _moves;
};

// The analysis scene over a scripted engine in place of the search.
class ScriptedAnalysis : public ResearchFightScene {
 public:
  static ScriptedAnalysis* create(const UserData::SaveElement& element, std::shared_ptr<EngineMoves> moves) {
    auto* scene = new ScriptedAnalysis(std::move(moves));
    if (!scene->init(element)) {
      delete scene;
      return nullptr;
    }
    scene->autorelease();
    return scene;
  }
  ScriptedEngine engine;

 protected:
  AIPlayer* makeComputer() override { return AIPlayer::create(engine.body(), QuickTiming()); }

 private:
  explicit ScriptedAnalysis(std::shared_ptr<EngineMoves> moves)
      : engine([moves](const std::string& line) -> std::vector<std::string> {
          if (line.rfind("go", 0) == 0) {
            const std::string move = moves->next();
            if (move == ScriptedEngine::DIES) return {move};
            return {move.empty() ? "nobestmove" : "bestmove " + move};
          }
          return ScriptedEngine::standard(line);
        }) {}
};

// Fresh services, the shipped assets and a private writable directory.
class ResearchTest : public ServicesTest {
 protected:
  using Control = ResearchFightScene::Control;

  void SetUp() override {
    ServicesTest::SetUp();
    platform::FileUtils::getInstance()->setAssetRoot(std::string(XQ_SOURCE_DIR) + "/assets");
  }

  static platform::Director& director() { return platform::Director::getInstance(); }
  static std::string text(const std::string& key) { return Localization::getInstance()->getLocalizationString(key); }

  // A chessbook: the main line from `fen`, and at the root the further
  // first moves `alternatives` after the main line's first move.
  static std::string record(const std::string& fen, const std::vector<std::string>& line,
                            const std::vector<std::string>& alternatives = {}) {
    XQJsonFile book;
    book.getHeader().texts[XQHeader::FEN] = fen;
    for (const std::string& move : line) book.addStep(new XQNode(move, "note " + move));
    book.reset();
    if (!line.empty()) book.nextStep();
    for (const std::string& move : alternatives) book.addAltStep(new XQNode(move, ""));
    return book.save();
  }
  static UserData::SaveElement element(const std::string& content, int kind = UserData::SAVE_RESEARCH) {
    UserData::SaveElement e;
    e.type = kind;
    e.level = 0;
    e.content = content;
    return e;
  }

  ScriptedAnalysis* open(const UserData::SaveElement& e) {
    analysis = ScriptedAnalysis::create(e, moves);
    if (analysis == nullptr) return nullptr;
    director().runWithScene(analysis);
    director().step();
    return analysis;
  }

  // Frames of the test clock until `done` holds or `seconds` of wall time pass.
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

  static platform::Point worldOf(const Board* board, int file, int rank) {
    return board->getPieceLayer()->convertToWorldSpace(
        board->convertIndexToLocalCoord(platform::Point(static_cast<float>(file), static_cast<float>(rank))));
  }
  static void tapPoint(const Board* board, int file, int rank) {
    platform::TouchScript::tap(worldOf(board, file, rank));
  }
  static void tapMove(const Board* board, const std::string& move) {
    tapPoint(board, move[0] - 'a', move[1] - '0');
    tapPoint(board, move[2] - 'a', move[3] - '0');
  }
  static void letLand() { director().runFor(Board::MOVE_DURATION + 0.05f); }

  void press(Control control) { platform::TouchScript::tapNode(*analysis->getControl(control)); }
  void pressAndLand(Control control) {
    press(control);
    letLand();
  }

  // The texts of the notices now on the screen.
  static std::vector<std::string> toasts(platform::Node& root) {
    std::vector<std::string> shown;
    for (platform::Node* node :
         platform::SceneInspector::findAll(root, [](const platform::Node& n) { return n.getName() == "toast"; })) {
      if (auto* button = dynamic_cast<platform::Button*>(node)) shown.push_back(button->getTitleText());
    }
    return shown;
  }
  static bool showsToast(platform::Node& root, const std::string& key) {
    for (const std::string& shown : toasts(root))
      if (shown == text(key)) return true;
    return false;
  }

  // The button of a popup whose title is the key's text.
  static platform::Button* buttonTitled(platform::Node& root, const std::string& key) {
    for (auto* button : platform::SceneInspector::findAllOf<platform::Button>(root))
      if (button->getTitleText() == text(key)) return button;
    return nullptr;
  }

  // The moves of the record's main line as the scene's cursor sees them.
  static std::vector<std::string> moveTexts(const std::vector<XQNode*>& nodes) {
    std::vector<std::string> texts;
    for (const XQNode* node : nodes) texts.push_back(node->move);
    return texts;
  }

  std::shared_ptr<EngineMoves> moves = std::make_shared<EngineMoves>();
  ScriptedAnalysis* analysis = nullptr;
};
