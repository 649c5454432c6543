#pragma once

#include <string>

#include "game/model/PieceType.h"
#include "platform/Sprite.h"

// One piece on the board: a sprite showing its picture, with its side, role
// and picture set. The side and role enums are PieceType's, so Piece::WHITE,
// Piece::KNIGHT and Piece::SHADOW read as the rest of the game writes them.
class Piece : public platform::Sprite, public PieceType {
 public:
  // Null for any letter but K A B N R C P / k a b n r c p.
  static Piece* create(char symbol, Style style);
  static Piece* create(Side side, Role role, Style style);

  using Sprite::init;
  bool initWithSymbol(char symbol, Style style);
  bool initWithType(Side side, Role role, Style style);

  Piece* clone() const;

  // The picture of a letter in the picture set of the piece initialised
  // last (anywhere in the process). Only the fourteen piece letters.
  static std::string symbolToFileName(char symbol);

  Side getSide() const { return _side; }
  Role getRole() const { return _role; }
  Style getStyle() const { return _style; }
  char getSymbol() const { return toSymbol(_side, _role); }
  const std::string& getImagePath() const { return _imagePath; }
  std::string describe() const override;

  // Directory of the picture set most recently used by initWithType.
  static std::string _bitMapBaseDir;

 private:
  Style _style = SHADOW;
  Role _role = KING;
  Side _side = WHITE;
  std::string _imagePath;
};
