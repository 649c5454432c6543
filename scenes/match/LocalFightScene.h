#pragma once

#include <string>

#include "ui/UIScene.h"

namespace platform {
class Button;
class CustomEvent;
}  // namespace platform
class Board;
class GameLayer;
class LANSelfHeaderView;
class UIPlayer;

// Two people at one device lying flat between them: red at the bottom edge,
// black at the top, and everything of black's (pieces, header, menu button,
// menus, questions and notices) turned to face black. Each side has its own
// menu; its take-back, draw and resignation reach only that side's player.
// An unfinished game is kept when the players leave for the main menu and
// resumed the next time; nothing is counted in the statistics.
//
// Main thread only.
class LocalFightScene : public UIScene {
 public:
  static LocalFightScene* create();
  bool init() override;
  ~LocalFightScene() override;

  // ---- for the tests and tools that drive the scene ----
  Board* getBoard() const { return _board; }
  UIPlayer* getWhitePlayer() const { return _whitePlayer; }
  UIPlayer* getBlackPlayer() const { return _blackPlayer; }
  GameLayer* getGameLayer() const { return _gameLayer; }
  platform::Button* getMenuButton(bool black) const { return black ? _blackMenuButton : _whiteMenuButton; }
  LANSelfHeaderView* getHeader(bool black) const { return black ? _blackHeader : _whiteHeader; }

 private:
  bool buildTable(const std::string& fen);
  UIPlayer* makePlayer(int side);
  platform::Button* makeMenuButton(bool black);
  void onEnterScene();
  void onExitScene();

  void openMenu(bool black);
  void onMenuItem(bool black, int index);
  void keepAndLeave();
  void restart();
  void notice(const std::string& key, float wait, const platform::Point& position, float rotation);
  void noticeForMover(const std::string& key, float wait, platform::CustomEvent& event);
  void noticeForChecked(const std::string& key, platform::CustomEvent& event);
  void onGameOver(const std::string& result);
  void showResult(const std::string& result);
  void askSave();

  Board* _board = nullptr;
  UIPlayer* _whitePlayer = nullptr;
  UIPlayer* _blackPlayer = nullptr;
  GameLayer* _gameLayer = nullptr;
  LANSelfHeaderView* _whiteHeader = nullptr;
  LANSelfHeaderView* _blackHeader = nullptr;
  platform::Button* _whiteMenuButton = nullptr;
  platform::Button* _blackMenuButton = nullptr;
  bool _gameOver = false;
  bool _restarting = false;
};
