/*
 * Builds piece sprites from a letter or from a side and role; both ways end in initWithType, which
 * picks the picture and loads it. The picture directory is also kept in a static shared by all
 * pieces, which symbolToFileName reads.
 */
#include "game/table/Piece.h"

#include "platform/RefCounted.h"

// Has a value from the start, so symbolToFileName has a directory before the first piece is
// initialised.
std::string Piece::_bitMapBaseDir = PieceType::styleDirectory(PieceType::SHADOW);

Piece* Piece::create(char symbol, Style style) {
  Side side;
  Role role;
  if (!fromSymbol(symbol, &side, &role)) return nullptr;
  return create(side, role, style);
}

Piece* Piece::create(Side side, Role role, Style style) {
  Piece* piece = new (std::nothrow) Piece();
  if (piece == nullptr) return nullptr;
  if (!piece->initWithType(side, role, style)) {
    delete piece;
    return nullptr;
  }
  piece->autorelease();
  return piece;
}

bool Piece::initWithSymbol(char symbol, Style style) {
  Side side;
  Role role;
  if (!fromSymbol(symbol, &side, &role)) return false;
  return initWithType(side, role, style);
}

bool Piece::initWithType(Side side, Role role, Style style) {
  if (!Sprite::init()) return false;
  if (!isSide(side) || !isRole(role)) return false;
  _style = style;
  _role = role;
  _side = side;
  // Changes the shared directory even if the picture then fails to load.
  _bitMapBaseDir = styleDirectory(style);
  _imagePath = _bitMapBaseDir + bitMapName(side, role);
  return setTexture(_imagePath);
}

// Copies only side, role and style; position, rotation and other sprite state start afresh.
Piece* Piece::clone() const { return create(_side, _role, _style); }

std::string Piece::symbolToFileName(char symbol) {
  Side side;
  Role role;
  if (!fromSymbol(symbol, &side, &role)) return std::string();
  return _bitMapBaseDir + bitMapName(side, role);
}

std::string Piece::describe() const { return std::string("piece=") + getSymbol() + " " + Sprite::describe(); }
