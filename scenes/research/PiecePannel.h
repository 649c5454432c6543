#pragma once

#include <map>

#include "game/table/Piece.h"
#include "platform/Layout.h"
#include "ui/NumberButton.h"

// One side's supply of pieces in the board editor: a button per piece kind
// (chariot, horse, elephant, advisor, cannon, soldier, from left to right)
// with the number still off the board. The general is never in a panel:
// each side's general always stands on the board.
class PiecePannel : public platform::Layout {
 public:
  static constexpr float SELECTED_SCALE = 1.2f;

  static PiecePannel* create(PieceType::Side side);
  using Layout::init;
  virtual bool init(PieceType::Side side);

  virtual void select(NumberButton* button);
  virtual void unselect();
  // A new piece of the selected kind in the raised set; null when nothing
  // is selected.
  virtual Piece* getSelectedPiece();
  // A piece came back from the board (counts one up) or went onto it (one
  // down, never below 0). A general is ignored.
  virtual void addPiece(Piece* piece);
  virtual void removePiece(Piece* piece);
  // Every count 0 (the full board was set up) or back to the start:
  // two of each kind, five soldiers.
  virtual void clear();
  virtual void reinit();

  PieceType::Side getSide() const { return _side; }
  NumberButton* getButton(char letter) const;
  NumberButton* getSelectedButton() const { return _selected; }

 private:
  PieceType::Side _side = PieceType::WHITE;
  std::map<char, NumberButton*> _buttons;  // children
  NumberButton* _selected = nullptr;
};
