#pragma once

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "game/table/Piece.h"
#include "platform/Point.h"
#include "platform/RefPtr.h"
#include "platform/Size.h"
#include "platform/Sprite.h"

class XQFile;

// The board every game table shows, and the position model behind it: the
// pieces on their points, the side to move, the FEN it was set up from and
// the moves made since. It judges a proposed move through the rules oracle,
// plays moves (animated or at once), takes them back, turns for a player
// who plays black, and shows the marks the players need.
//
// Board points are (file, rank): file 0..8 from red's left, rank 0 red's
// back rank. A touch that does not land on the grid has no point at all
// (NO_POINT), so it can never be mistaken for a point where a piece stands.
//
// Main thread only.
class Board : public platform::Sprite {
 public:
  using Style = PieceType::Style;
  using Point = platform::Point;

  struct Move {
    Point from;
    Point to;
    platform::RefPtr<Piece> captured;  // held until the move is undone
    std::string comment;
  };

  static const std::string START_FEN;
  static const Point NO_POINT;
  static constexpr float MOVE_DURATION = 0.3f;

  // START_FEN in the SHADOW set; null when the picture cannot be loaded.
  static Board* create();
  static Board* createWithFen(const std::string& fen, Style style);

  // (No init() override: the sprite's own initialisation calls init().)
  bool initWithFen(const std::string& fen, Style style);
  // Places the pieces of a FEN (or position with moves) and replays its
  // moves. Meant for a fresh board: it adds to what stands there.
  void initFromFen(const std::string& fen);

  // ---- position ----
  std::string getFen() const;
  // The start FEN, then " moves" and every move made since; the bare FEN
  // when no move has been made.
  std::string getFenWithMove() const;
  const std::string& getStartFen() const { return _startFen; }
  // The game as played, as a chessbook record: the record is reset, its
  // title emptied, its result "*", its FEN the start FEN, and one step per
  // move (with the move's comment) appended to its main line.
  void toXQFile(XQFile* record) const;
  // The same game as chessbook JSON text (no result).
  std::string toJson() const;
  Piece* pick(const Point& point) const;
  void addPiece(const Point& point, Piece* piece);
  void removePiece(const Point& point);
  // Moves whatever stands on `from` without judging it; -1 when nothing does.
  int move(const Point& from, const Point& to);
  // Judges nothing either: the model changes at once, the piece travels for
  // MOVE_DURATION and then `done` runs. Nothing happens (and `done` is not
  // called) when the text names no piece.
  void moveWithCallback(const std::string& move, std::function<void()> done);
  // Takes the last move back; nothing when there is none.
  void undo();
  // Rule::CheckResult of playing `move` next; MOVE_INVALID (-1) for a text
  // that is not four characters, names the same point twice or no piece.
  int checkMove(const std::string& move) const;

  Piece::Side getSideToMove() const { return _sideToMove; }
  void setSideToMove(Piece::Side side) { _sideToMove = side; }
  const std::vector<Move>& getHistory() const { return _history; }
  Style getStyle() const { return _style; }
  platform::Node* getPieceLayer() const { return _pieceLayer; }
  void setAlwaysShowTips(bool always) { _alwaysShowTips = always; }
  bool isAlwaysShowTips() const { return _alwaysShowTips; }
  // Where the board learns whether the player wants target marks; the
  // settings' "TipsEnabled" unless another switch is installed.
  void setTipsSwitch(std::function<bool()> tipsEnabled) { _tipsEnabled = std::move(tipsEnabled); }
  bool isShadowsEnabled() const { return _shadowsEnabled; }
  const platform::Size& getCellSize() const { return _cellSize; }

  // ---- coordinates ----
  static bool isOnBoard(const Point& point);
  Point convertIndexToLocalCoord(const Point& point) const;
  Point convertLocalCoordToIndex(const Point& local) const;
  Point convertWorldCoordToIndex(const Point& world) const;

  // ---- marks ----
  void select(const Point& point);
  void unselect(const Point& point);
  void unselectAll();
  bool isSelected(const Point& point) const;
  size_t getTipDotCount() const { return _tipDots.size(); }
  void markMove(const Point& from, const Point& to);
  void unmarkMoveAll();
  std::vector<Point> getMoveMarkPoints() const;
  void addShadow(const Point& point);
  void removeShadow(const Point& point);
  bool hasShadow(const Point& point) const;

  // ---- turning: 0 or 180 turns the pieces' layer, 90 lays the board out
  // face to face; the board picture itself never turns ----
  void setRotation(float degrees) override;
  float getRotation() const override { return _rotation; }

 private:
  using Key = std::pair<int, int>;
  static Key keyOf(const Point& p) { return Key(static_cast<int>(p.x), static_cast<int>(p.y)); }
  static Point pointOf(const Key& k) { return Point(static_cast<float>(k.first), static_cast<float>(k.second)); }

  platform::Sprite* makeMarkSprite(const std::string& file, const Point& point, float rotation);
  float uprightRotation(const Point& point) const;
  static bool settingsWantTips();
  void finishMove(const Point& from, const Point& to, const platform::RefPtr<Piece>& captured,
                  const std::function<void()>& done);
  void flipSideToMove();

  float _rotation = 0;
  std::string _startFen;
  Point _origin;
  platform::Size _cellSize;
  std::vector<Move> _history;
  std::map<Key, platform::RefPtr<platform::Sprite>> _moveMarks;
  std::map<Key, platform::RefPtr<platform::Sprite>> _shadows;
  std::map<Key, platform::RefPtr<platform::Sprite>> _selections;
  std::vector<platform::RefPtr<platform::Sprite>> _tipDots;
  std::map<Key, platform::RefPtr<Piece>> _pieces;
  Style _style = PieceType::SHADOW;
  Piece::Side _sideToMove = PieceType::WHITE;
  platform::Node* _pieceLayer = nullptr;
  bool _shadowsEnabled = true;
  bool _alwaysShowTips = false;
  std::function<bool()> _tipsEnabled;
};
