#pragma once

#include "game/table/Board.h"
#include "game/table/Piece.h"
#include "platform/Button.h"
#include "platform/RefPtr.h"
#include "platform/TouchListener.h"
#include "scenes/research/PiecePannel.h"
#include "services/UserData.h"
#include "ui/UIScene.h"

// The board editor: any position for analysis. It starts with the two
// generals alone; pieces come from the two panels (one per side, with
// counts) onto the board, move on the board, go back to their panels; the
// board turns, fills or empties at once; "Done" opens the position in the
// analysis scene, which replaces the editor.
//
// No rule limits where a piece stands (the analysis judges the moves, not
// the set-up): any piece may go on any point, and a general may move
// anywhere but is never taken off the board or replaced. The panel counts
// bound the number of pieces of each kind.
class ResearchScene : public UIScene {
 public:
  static constexpr const char* EMPTY_FEN = "4k4/9/9/9/9/9/9/9/9/4K4 r";
  static constexpr int EDITOR_LEVEL = 3;

  static ResearchScene* create();
  bool init() override;

  // The analysis element "Done" opens: an unsaved research chessbook on the
  // edited position (red to move).
  UserData::SaveElement makeElement() const;

  Board* getBoard() const { return _board; }
  PiecePannel* getBlackPannel() const { return _blackPannel; }
  PiecePannel* getRedPannel() const { return _redPannel; }
  Piece* getSelectedPiece() const { return _selectedPiece.get(); }
  bool isRotated() const { return _rotated; }
  platform::Button* getFullButton() const { return _fullButton; }
  platform::Button* getRotateButton() const { return _rotateButton; }
  platform::Button* getDoneButton() const { return _doneButton; }

 private:
  using Point = platform::Point;

  Board* makeBoard(bool full);
  void placePannels();
  bool addButtons();
  platform::Button* addCorner(bool right, float top);
  bool onTouchBegan(const platform::Touch& touch);
  void onTouchEnded(const platform::Touch& touch);
  bool touchBoard(const Point& world);
  bool touchPannel(PiecePannel* pannel, PiecePannel* other);
  void clearSelection();
  PiecePannel* pannelOf(PieceType::Side side) const { return side == PieceType::BLACK ? _blackPannel : _redPannel; }
  static bool isGeneral(const Piece* piece) { return piece != nullptr && piece->getRole() == PieceType::KING; }
  void onFullPieces();
  void onRotate();
  void onDone();

  Board* _board = nullptr;  // in the interface layer
  PiecePannel* _blackPannel = nullptr;
  PiecePannel* _redPannel = nullptr;
  platform::RefPtr<platform::TouchListener> _listener;
  platform::RefPtr<Piece> _selectedPiece;
  Point _selectedPoint = Board::NO_POINT;
  Point _touchStart = Board::NO_POINT;
  bool _rotated = false;
  platform::Button* _fullButton = nullptr;
  platform::Button* _rotateButton = nullptr;
  platform::Button* _doneButton = nullptr;
};
