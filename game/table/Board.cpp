/*
 * Keeps a board's pieces in a map keyed by point and their sprites on one layer in step with it. A
 * FEN fills the map first, its position is kept in _startFen, and its moves are then replayed;
 * _startFen plus _history form the text given to the rules oracle. move changes everything at
 * once, while moveWithCallback changes map, history and side at once and leaves the picture to an
 * action ending in finishMove. Neither tests the rules; checkMove does, without changing the
 * board.
 */
#include "game/table/Board.h"

#include <cmath>

#include "game/model/Fen.h"
#include "game/model/Rule.h"
#include "platform/CallFunction.h"
#include "platform/Log.h"
#include "platform/MoveTo.h"
#include "platform/RefCounted.h"
#include "platform/Sequence.h"
#include "records/XQJsonFile.h"
#include "services/SettingData.h"
#include "services/Utils.h"

using platform::Point;
using platform::RefPtr;
using platform::Sprite;

const std::string Board::START_FEN = "rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR r";
// Fails isOnBoard, so select ignores it.
const Point Board::NO_POINT = Point(-1, -1);

namespace {

const char* const kBoardPicture = "common/chessboard.png";
const char* const kShadowPicture = "common/pieces/shadow/shadow.png";
const char* const kTipPicture = "common/tip.png";
// Pieces lie above the marks and shadows, which are added at 0.
constexpr int kPieceZ = 1;
constexpr int kDotZ = 1;
constexpr int kMarkZ = 0;
constexpr float kSelectedScale = 1.2f;

std::string styled(PieceType::Style style, const char* file) {
  return std::string(PieceType::styleDirectory(style)) + file;
}

// Origin square of a move text, or false when its first two characters do
// not name a board point.
bool origin(const std::string& move, Point* point) {
  if (move.size() < 2 || move[0] < 'a' || move[0] > 'i' || move[1] < '0' || move[1] > '9') return false;
  *point = Point(static_cast<float>(move[0] - 'a'), static_cast<float>(move[1] - '0'));
  return true;
}

}  // namespace

Board* Board::create() { return createWithFen(START_FEN, PieceType::SHADOW); }

Board* Board::createWithFen(const std::string& fen, Style style) {
  Board* board = new (std::nothrow) Board();
  if (board == nullptr) return nullptr;
  if (!board->initWithFen(fen, style)) {
    delete board;
    return nullptr;
  }
  board->autorelease();
  return board;
}

bool Board::initWithFen(const std::string& fen, Style style) {
  if (!initWithFile(kBoardPicture)) return false;
  _style = style;
  // Set before initFromFen, because adding a piece adds its shadow only when this is true.
  _shadowsEnabled = true;
  _rotation = 0;
  _alwaysShowTips = false;
  const float cell = getContentSize().width / 9;
  _cellSize = platform::Size(cell, cell);
  _origin = Point(cell * 0.5f, cell * 0.5f + 8);
  _pieceLayer = Node::create();
  // The layer spans the gaps between 9 files and 10 ranks, so its corner is point (0, 0). Its
  // anchor is the middle, which makes a rotation turn it about the centre of the grid. With a
  // picture 720 wide, cell is 80, _origin is (40, 48), the layer is 640 x 720 and its middle sits
  // at (360, 408).
  _pieceLayer->setContentSize(platform::Size(8 * cell, 9 * cell));
  _pieceLayer->setAnchorPoint(Point(0.5f, 0.5f));
  _pieceLayer->setPosition(_origin.x + 4 * cell, _origin.y + 4.5f * cell);
  addChild(_pieceLayer);
  // Needs the style, the cell size and the layer set above, since each piece is placed at once.
  initFromFen(fen.empty() ? START_FEN : fen);
  return true;
}

void Board::initFromFen(const std::string& fen) {
  const Fen::Result read = Fen::read(fen);
  // A faulty text is only logged; whatever the parser returned is still set up.
  if (!read.ok()) platform::Log::write("Board: %s at %zu in the position", Fen::errorText(read.error), read.offset);
  for (int y = 0; y < Fen::RANKS; ++y) {
    for (int x = 0; x < Fen::FILES; ++x) {
      const int kind = read.position.at(x, y);
      if (kind == Fen::EMPTY_POINT) continue;
      // kind packs side and role as side * ROLE_COUNT + role, so the quotient is the side and the
      // remainder the role.
      Piece* piece = Piece::create(static_cast<Piece::Side>(kind / PieceType::ROLE_COUNT),
                                   static_cast<Piece::Role>(kind % PieceType::ROLE_COUNT), _style);
      if (piece != nullptr) addPiece(Point(static_cast<float>(x), static_cast<float>(y)), piece);
    }
  }
  _sideToMove = read.position.side;
  // Taken after the side is set and before the moves are replayed: getFen writes the side, and
  // move would change both side and pieces.
  _startFen = getFen();
  for (const Fen::Move& m : read.position.moves)
    move(Point(static_cast<float>(m.fromX), static_cast<float>(m.fromY)),
         Point(static_cast<float>(m.toX), static_cast<float>(m.toY)));
}

// ---- position ----

std::string Board::getFen() const {
  std::string fen;
  // Ranks are written from 9 down to 0. A run of empty points is counted and written before the
  // next piece or at the end of the rank, so a rank with pieces c on files 1 and 7 becomes
  // "1c5c1".
  for (int y = 9; y >= 0; --y) {
    int empty = 0;
    for (int x = 0; x <= 8; ++x) {
      const Piece* piece = pick(Point(static_cast<float>(x), static_cast<float>(y)));
      if (piece == nullptr) {
        ++empty;
        continue;
      }
      if (empty > 0) fen += Utils::toString<int>(empty);
      empty = 0;
      fen += piece->getSymbol();
    }
    if (empty > 0) fen += Utils::toString<int>(empty);
    if (y > 0) fen += '/';
  }
  fen += _sideToMove == PieceType::BLACK ? " b" : " r";
  return fen;
}

std::string Board::getFenWithMove() const {
  if (_startFen.empty()) return getFen();
  if (_history.empty()) return _startFen;
  // No space follows the word here because each move brings its own in front. With at least one
  // move the text therefore holds " moves ", the marker Rule::check looks for; with none it has no
  // tail.
  std::string text = _startFen + " moves";
  for (const Move& m : _history) text += " " + Utils::toUcciMove(m.from, m.to);
  return text;
}

Piece* Board::pick(const Point& point) const {
  auto it = _pieces.find(keyOf(point));
  return it == _pieces.end() ? nullptr : it->second.get();
}

// Replaces whatever stands on the point. An entry the piece still has under another point is not
// erased here, so move and undo clear that point first.
void Board::addPiece(const Point& point, Piece* piece) {
  if (piece == nullptr) return;
  RefPtr<Piece> keep(piece);  // the piece may be the one removed here
  removePiece(point);
  // A node can have only one parent, so the piece leaves its old one before joining the layer.
  if (piece->getParent() != nullptr) piece->removeFromParent();
  piece->setPosition(convertIndexToLocalCoord(point));
  _pieceLayer->addChild(piece, kPieceZ, std::string(1, piece->getSymbol()));
  _pieces[keyOf(point)] = keep;
  addShadow(point);
}

void Board::removePiece(const Point& point) {
  auto it = _pieces.find(keyOf(point));
  if (it != _pieces.end()) {
    // Keeps the piece alive after its map entry is erased, until it has left the layer.
    RefPtr<Piece> piece = it->second;
    _pieces.erase(it);
    if (piece->getParent() == _pieceLayer) _pieceLayer->removeChild(piece.get(), true);
  }
  removeShadow(point);
}

void Board::flipSideToMove() { _sideToMove = _sideToMove == PieceType::WHITE ? PieceType::BLACK : PieceType::WHITE; }

// Returns -1 and changes nothing when the origin is empty, 0 otherwise. The movement rules are not
// tested.
int Board::move(const Point& from, const Point& to) {
  RefPtr<Piece> moving(pick(from));
  if (!moving) return -1;
  // Must come before the map changes: unselectAll finds the enlarged piece through its selected
  // point, so a piece already moved would keep its larger scale.
  unselectAll();
  // Recorded before removePiece drops the map's reference, so the history keeps the captured piece
  // alive for undo.
  _history.push_back(Move{from, to, RefPtr<Piece>(pick(to)), std::string()});
  removePiece(to);
  removePiece(from);
  addPiece(to, moving.get());
  unmarkMoveAll();
  // Follows addPiece because the marks take their rotation from the piece on the destination.
  markMove(from, to);
  flipSideToMove();
  return 0;
}

// done runs when the flight has ended. It is not called when the text does not give two points or
// the origin is empty, nor when undo stops the piece in flight.
void Board::moveWithCallback(const std::string& text, std::function<void()> done) {
  const std::vector<Point> points = Utils::toVecMove<Point>(text);
  if (points.size() != 2) return;
  const Point from = points[0];
  const Point to = points[1];
  RefPtr<Piece> moving(pick(from));
  if (!moving) return;
  unselectAll();
  RefPtr<Piece> captured(pick(to));
  _history.push_back(Move{from, to, captured, std::string()});
  // The map is changed directly, not through removePiece, so both sprites stay on the layer: the
  // mover can fly and the captured piece remains visible until it lands. pick and getFenWithMove
  // already answer for the new position meanwhile.
  _pieces.erase(keyOf(from));
  _pieces[keyOf(to)] = moving;
  flipSideToMove();
  unmarkMoveAll();
  // Only the origin's shadow goes at take-off; one on the destination stays until finishMove
  // replaces it.
  removeShadow(from);
  moving->runAction(platform::Sequence::create(
      {platform::MoveTo::create(MOVE_DURATION, convertIndexToLocalCoord(to)),
       platform::CallFunction::create([this, from, to, captured, done]() { finishMove(from, to, captured, done); })}));
}

void Board::finishMove(const Point& from, const Point& to, const RefPtr<Piece>& captured,
                       const std::function<void()>& done) {
  // Replaces the shadow left on the point by a captured piece.
  addShadow(to);
  // A take-back during the flight may have put the captured piece back.
  if (captured && pick(to) != captured.get() && captured->getParent() == _pieceLayer)
    _pieceLayer->removeChild(captured.get(), true);
  markMove(from, to);
  if (done) done();
}

void Board::undo() {
  if (_history.empty()) return;
  const Move last = _history.back();
  unselectAll();
  // Holds the piece through removePiece, which drops the map's reference.
  RefPtr<Piece> moved(pick(last.to));
  removePiece(last.to);
  if (moved) {
    // Otherwise a piece taken back in flight would still travel to the destination and finishMove
    // would run for a move no longer in the history.
    moved->stopAllActions();
    addPiece(last.from, moved.get());
  }
  // Comes after the mover has left the point, since addPiece removes what it finds there.
  if (last.captured) addPiece(last.to, last.captured.get());
  unmarkMoveAll();
  _history.pop_back();
  flipSideToMove();
  // The previous move gets its marks back, now that the pieces that give them their rotation stand
  // in place.
  if (!_history.empty()) markMove(_history.back().from, _history.back().to);
}

int Board::checkMove(const std::string& move) const {
  Point from;
  // Compares the first two characters with the last two, so "h2h2" is invalid. The destination is
  // otherwise left to Rule::check.
  if (move.size() != 4 || move.compare(0, 2, move, 2, 2) == 0) return Rule::MOVE_INVALID;
  if (!origin(move, &from) || pick(from) == nullptr) return Rule::MOVE_INVALID;
  std::string text = getFenWithMove();
  // With moves in the history the new one only needs a space; without them the marker has to be
  // added. Rule::check replays the whole list, so the code returned can come from an earlier move
  // that broke a rule.
  text += text.find(" moves ") != std::string::npos ? " " : " moves ";
  text += move;
  return Rule::getInstance()->check(text);
}

// ---- coordinates ----

bool Board::isOnBoard(const Point& point) {
  return point.x >= 0 && point.x <= 8 && point.y >= 0 && point.y <= 9 && point.x == std::floor(point.x) &&
         point.y == std::floor(point.y);
}

// The result is relative to the piece layer, whose corner is point (0, 0), so _origin is not
// added. With cells of 80, point (7, 2) gives (560, 160).
Point Board::convertIndexToLocalCoord(const Point& point) const {
  if (point.x < 0 || point.x > 9 || point.y < 0 || point.y > 10) return Point(0, 0);
  return Point(point.x * _cellSize.width, point.y * _cellSize.height);
}

// With cells of 80, x = 130 gives floor(170 / 80) = 2. The left edge -40 still gives 0, while 680
// gives 9 and so NO_POINT.
Point Board::convertLocalCoordToIndex(const Point& local) const {
  // Each grid point owns the cell-sized square centred on it; anything
  // outside those 9 x 10 squares is no point.
  const float x = std::floor((local.x + _cellSize.width * 0.5f) / _cellSize.width);
  const float y = std::floor((local.y + _cellSize.height * 0.5f) / _cellSize.height);
  if (x < 0 || x > 8 || y < 0 || y > 9) return NO_POINT;
  return Point(x, y);
}

Point Board::convertWorldCoordToIndex(const Point& world) const {
  // The conversion takes the layer's rotation into account, so the same place on screen names a
  // different point once the board is turned.
  return convertLocalCoordToIndex(_pieceLayer->convertToNodeSpace(world));
}

// ---- marks ----

bool Board::settingsWantTips() {
  const SettingData* settings = SettingData::getInstance();
  return settings != nullptr && settings->tipsEnabled;
}

float Board::uprightRotation(const Point& point) const {
  const Piece* piece = pick(point);
  // On an empty point the layer's rotation is cancelled, so the mark looks upright on screen.
  return piece != nullptr ? piece->getRotation() : -_pieceLayer->getRotation();
}

Sprite* Board::makeMarkSprite(const std::string& file, const Point& point, float rotation) {
  Sprite* sprite = Sprite::create(file);
  if (sprite == nullptr) return nullptr;
  sprite->setRotation(rotation);
  sprite->setPosition(convertIndexToLocalCoord(point));
  return sprite;
}

void Board::select(const Point& point) {
  // A second select of the same point would otherwise add another ring and lose the first from
  // _selections.
  if (!isOnBoard(point) || isSelected(point)) return;
  Sprite* ring = makeMarkSprite(styled(_style, "OOS.png"), point, uprightRotation(point));
  if (Piece* piece = pick(point)) piece->setScale(kSelectedScale);
  if (ring != nullptr) {
    _pieceLayer->addChild(ring, kMarkZ);
    _selections[keyOf(point)] = ring;
  }
  // _alwaysShowTips wins over both other sources, and a _tipsEnabled callback, when set, replaces
  // the stored setting.
  const bool tips = _alwaysShowTips || (_tipsEnabled ? _tipsEnabled() : settingsWantTips());
  if (!tips) return;
  // The oracle gives moves only for the side to move, so selecting a piece of the other side shows
  // no dots.
  for (const std::string& target : Rule::getInstance()->generateMoves(getFenWithMove(), point)) {
    const std::vector<Point> points = Utils::toVecMove<Point>(target);
    if (points.size() != 2) continue;
    Sprite* dot = makeMarkSprite(kTipPicture, points[1], 0);
    if (dot == nullptr) continue;
    _pieceLayer->addChild(dot, kDotZ);
    _tipDots.push_back(dot);
  }
}

void Board::unselect(const Point& point) {
  auto it = _selections.find(keyOf(point));
  if (it != _selections.end()) {
    it->second->removeFromParent();
    _selections.erase(it);
  }
  if (Piece* piece = pick(point)) piece->setScale(1);
  // Dots are not stored by point, so unselecting one point clears those of every selection.
  for (auto& dot : _tipDots) dot->removeFromParent();
  _tipDots.clear();
}

void Board::unselectAll() {
  for (auto& [key, ring] : _selections) {
    ring->removeFromParent();
    // The key is turned back into a point to find the piece, which must still stand where it was
    // selected.
    if (Piece* piece = pick(pointOf(key))) piece->setScale(1);
  }
  _selections.clear();
  for (auto& dot : _tipDots) dot->removeFromParent();
  _tipDots.clear();
}

bool Board::isSelected(const Point& point) const { return _selections.count(keyOf(point)) > 0; }

void Board::markMove(const Point& from, const Point& to) {
  // Read once from the destination and used for both marks, because the origin is empty after a
  // move.
  const float rotation = uprightRotation(to);
  for (const Point& p : {from, to}) {
    auto old = _moveMarks.find(keyOf(p));
    // An older mark on the same point is taken off the layer before its entry is reused; marks on
    // other points stay until unmarkMoveAll.
    if (old != _moveMarks.end()) {
      old->second->removeFromParent();
      _moveMarks.erase(old);
    }
    Sprite* mark = makeMarkSprite(styled(_style, "mark.png"), p, rotation);
    if (mark == nullptr) continue;
    _pieceLayer->addChild(mark, kMarkZ);
    _moveMarks[keyOf(p)] = mark;
  }
}

void Board::unmarkMoveAll() {
  for (auto& [key, mark] : _moveMarks) mark->removeFromParent();
  _moveMarks.clear();
}

std::vector<Point> Board::getMoveMarkPoints() const {
  std::vector<Point> points;
  for (const auto& entry : _moveMarks) points.push_back(pointOf(entry.first));
  return points;
}

void Board::addShadow(const Point& point) {
  if (!_shadowsEnabled) return;
  // Keeps at most one shadow on a point.
  removeShadow(point);
  // Turned against the layer, so the shadow falls the same way on screen whichever way the board
  // is turned.
  Sprite* shadow = makeMarkSprite(kShadowPicture, point, -_pieceLayer->getRotation());
  if (shadow == nullptr) return;
  _pieceLayer->addChild(shadow, 0);
  _shadows[keyOf(point)] = shadow;
}

void Board::removeShadow(const Point& point) {
  if (!_shadowsEnabled) return;
  auto it = _shadows.find(keyOf(point));
  if (it == _shadows.end()) return;
  it->second->removeFromParent();
  _shadows.erase(it);
}

bool Board::hasShadow(const Point& point) const { return _shadows.count(keyOf(point)) > 0; }

// ---- turning ----

void Board::setRotation(float degrees) {
  // The value is stored whatever it is, but only 0, 180 and 90 change the picture.
  _rotation = degrees;
  if (degrees == 0 || degrees == 180) {
    _pieceLayer->setRotation(degrees);
    // The layer turns as a whole and its children turn back by the same angle, so the points
    // change place while the pieces stay upright.
    for (auto& entry : _pieces) entry.second->setRotation(-degrees);
    for (auto& entry : _shadows) entry.second->setRotation(-degrees);
    for (auto& entry : _moveMarks) entry.second->setRotation(-degrees);
    // Captured pieces are no longer in _pieces; turning them here lets undo put them back the
    // right way up.
    for (Move& m : _history)
      if (m.captured) m.captured->setRotation(-degrees);
    return;
  }
  // 90 selects the face-to-face layout: the layer itself keeps its rotation.
  if (degrees != 90) return;
  for (auto& entry : _shadows) entry.second->removeFromParent();
  // Emptied before the flag is cleared, since removeShadow does nothing once shadows are disabled.
  _shadows.clear();
  _shadowsEnabled = false;
  // Face to face: the far player's pieces stand upside down.
  const Piece::Side far = _pieceLayer->getRotation() != 180 ? PieceType::BLACK : PieceType::WHITE;
  for (auto& entry : _pieces)
    if (entry.second->getSide() == far) entry.second->setRotation(180);
  for (Move& m : _history)
    if (m.captured && m.captured->getSide() == far) m.captured->setRotation(180);
}

// ---- records ----

namespace {

void appendHistory(const std::vector<Board::Move>& history, XQFile* record) {
  for (const Board::Move& m : history) record->addStep(new XQNode(Utils::toUcciMove(m.from, m.to), m.comment));
}

}  // namespace

void Board::toXQFile(XQFile* record) const {
  if (record == nullptr) return;
  record->reset();
  XQHeader& header = record->getHeader();
  header.texts[XQHeader::RESULT] = "*";
  header.texts[XQHeader::TITLE] = "";
  // The start position and not the current one, because the steps appended below are played from
  // it. getFen is used only when no start text is held.
  header.texts[XQHeader::FEN] = _startFen.empty() ? getFen() : _startFen;
  appendHistory(_history, record);
}

// Fills a temporary record with the same start position and steps as toXQFile, but does not set
// RESULT.
std::string Board::toJson() const {
  XQJsonFile record;
  XQHeader& header = record.getHeader();
  header.texts[XQHeader::TITLE] = "";
  header.texts[XQHeader::FEN] = _startFen.empty() ? getFen() : _startFen;
  appendHistory(_history, &record);
  return record.save();
}
