#pragma once

#include <map>
#include <string>
#include <utility>

#include "platform/Scene.h"

namespace platform {
class Button;
class Label;
class Layer;
class Sprite;
class TextField;
struct Touch;
}  // namespace platform

// A placeholder start screen for the desktop host until the game's own
// scenes exist (the application's welcome scene replaces it): the shipped
// background, the board with the pieces of the starting position, a status
// line, two buttons and a name field. Pieces move freely, with no rules:
// tap a piece, then a point. Laid out like the game's scenes: the
// background covers the visible area, the interface is the design area
// scaled by the smaller visible-to-design ratio and centred in it, so any
// window shape shows all of it.
class DemoScene : public platform::Scene {
 public:
  static constexpr const char* START_FEN = "rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR r";

  static DemoScene* create();
  using Scene::init;
  bool init() override;
  void onEnter() override;

  // Board points (file 0-8, rank 0-9 from red's side) in the board's space.
  static platform::Point pointOnBoard(int file, int rank);
  // The nearest point to a place on the board; false off the grid.
  static bool boardPointAt(const platform::Point& local, int& file, int& rank);

  // For tests and the log.
  const std::string& getStatus() const;
  size_t getPieceCount() const { return _pieces.size(); }
  platform::Layer* getInterface() const { return _interface; }
  platform::Sprite* getBoard() const { return _board; }

 private:
  using Square = std::pair<int, int>;

  void buildBackground();
  void buildInterface();
  void resetPieces();
  void fit();
  void onBoardTouch(const platform::Touch& touch);
  void select(const Square& square);
  void move(const Square& from, const Square& to);
  void setStatus(const std::string& text);
  void onBack();
  std::string text(const char* english, const char* chinese) const;

  platform::Sprite* _background = nullptr;
  platform::Layer* _interface = nullptr;
  platform::Sprite* _board = nullptr;
  platform::Sprite* _ring = nullptr;
  platform::Sprite* _markFrom = nullptr;
  platform::Sprite* _markTo = nullptr;
  platform::Label* _status = nullptr;
  platform::Button* _musicButton = nullptr;
  platform::TextField* _name = nullptr;
  std::map<Square, platform::Sprite*> _pieces;
  bool _selected = false;
  Square _selection{0, 0};
  bool _chinese = false;
  bool _music = false;
  double _backPressedAt = -10;
};
