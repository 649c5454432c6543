/*
 * Keeps a playable board on a 16-wide grid, with material values, a hash key and a move history
 * updated at each change. Load fills it from a parsed position, and FromFen then replays the
 * text's moves. Moves come from GenerateMove or are tested by LegalMove, both of which ignore the
 * mover's own general; MakeMove is the step that rejects a move leaving it attacked. Board changes
 * during play go through AddPiece and DelPiece, so values and key stay in step with the squares.
 * moveList starts with a root entry, which UndoMakeMove never removes and RepStatus reads back
 * towards.
 */
#include "game/model/PositionStruct.h"

#include <cassert>

#include "game/model/PieceType.h"
#include "game/model/RC4Struct.h"

namespace SimplePosition {

namespace {

constexpr int KING = PieceType::KING;
constexpr int ADVISOR = PieceType::ADVISOR;
constexpr int BISHOP = PieceType::BISHOP;
constexpr int KNIGHT = PieceType::KNIGHT;
constexpr int ROOK = PieceType::ROOK;
constexpr int CANNON = PieceType::CANNON;
constexpr int PAWN = PieceType::PAWN;

// One row is 16 squares, so -16 is one row up towards black's side and 1 is one file right.
constexpr int kOrthogonal[4] = {-16, -1, 1, 16};
constexpr int kDiagonal[4] = {-17, -15, 15, 17};
// Horse steps by leg: the leg kOrthogonal[i], then one of these two.
constexpr int kKnightSteps[4][2] = {{-33, -31}, {-18, 14}, {-14, 18}, {31, 33}};
// Horses that reach a general through the diagonal leg kDiagonal[i].
constexpr int kKnightAttackers[4][2] = {{-33, -18}, {-31, -14}, {14, 31}, {18, 33}};

// The process-wide hash keys, drawn once from the zero-key RC4 stream: the
// side triple first, then kind by kind, square by square.
struct ZobristTable {
  KeyStruct player;
  KeyStruct table[PieceType::KIND_COUNT][256];

  ZobristTable() {
    RC4Struct rc4;
    rc4.InitZero();
    player = Draw(&rc4);
    for (auto& row : table)
      for (auto& entry : row) entry = Draw(&rc4);
  }
  // The three draws are separate statements because their order decides the keys; changing it
  // would change every hash value.
  static KeyStruct Draw(RC4Struct* rc4) {
    KeyStruct k;
    k.key = rc4->NextLong();
    k.lock0 = rc4->NextLong();
    k.lock1 = rc4->NextLong();
    return k;
  }
};

const ZobristTable& Zobrist() {
  static const ZobristTable table;
  return table;
}

// Placement values behind redValue/blackValue, from red's point of view
// (black's squares are read mirrored). Only the evaluation queries read them:
// material in tenths of a soldier, a soldier worth double across the river.
int PlacementValue(int role, int sq) {
  static const int kBase[PieceType::ROLE_COUNT] = {0, 20, 20, 40, 90, 45, 10};
  // A red soldier counts 10 on its own half and 20 beyond the river.
  if (role == PAWN && !HomeHalf(sq, RED)) return 2 * kBase[PAWN];
  return kBase[role];
}

// The point passed over on the way from src to dst by a horse, 0 when the
// step is not a horse's.
int KnightLeg(int src, int dst) {
  switch (dst - src) {
    case -33:
    case -31: return src - 16;
    case 31:
    case 33: return src + 16;
    case -18:
    case 14: return src - 1;
    case -14:
    case 18: return src + 1;
    default: return 0;
  }
}

// Also refuses 0, which toArrayMv returns for malformed text.
bool ValidMove(int mv) { return mv > 0 && mv < 65536 && InBoard(Src(mv)) && InBoard(Dst(mv)); }

}  // namespace

int FenPiece(int letter) {
  const int role = PieceType::roleOfLetter(static_cast<char>(letter));
  // 7 is one past PAWN and stands for "no piece"; AddPiece asserts against such a role.
  return role < 0 ? 7 : role;
}

PositionStruct::PositionStruct() {
  moveList.reserve(MAX_MOVES);
  ClearBoard();
  // ClearBoard leaves moveList empty, so whoever calls it must add the root entry afterwards.
  moveList.push_back(MoveEntry{});
}

void PositionStruct::ClearBoard() {
  side = RED;
  for (auto& sq : squares) sq = 0;
  redValue = blackValue = 0;
  distance = 0;
  key = KeyStruct{};
  moveList.clear();
}

void PositionStruct::Load(const Fen::Position& position) {
  ClearBoard();
  for (int y = 0; y < Fen::RANKS; ++y) {
    for (int x = 0; x < Fen::FILES; ++x) {
      const int kind = position.at(x, y);
      if (kind == Fen::EMPTY_POINT) continue;
      const int sd = kind / PieceType::ROLE_COUNT;
      AddPiece(SquareOf(x, y), SideTag(sd) + kind % PieceType::ROLE_COUNT);
    }
  }
  // Must precede Checked, which looks at the general of the side to move, and the copy of the key,
  // which includes the side.
  if (position.side == PieceType::BLACK) ChangeSide();
  MoveEntry first;
  first.checked = Checked();
  first.key = key.key;
  moveList.push_back(first);
}

// A null pointer is read as empty text: the board is cleared and the result is false.
bool PositionStruct::FromFen(const char* text) { return FromFen(text ? std::string(text) : std::string()); }

bool PositionStruct::FromFen(const std::string& text) {
  const Fen::Result read = Fen::read(text);
  // Loaded even when reading failed, so the old position is gone in either case.
  Load(read.position);
  for (const Fen::Move& m : read.position.moves) {
    const int mv = Move(SquareOf(m.fromX, m.fromY), SquareOf(m.toX, m.toY));
    // LegalMove tests how the piece moves, MakeMove whether the own general stays out of check;
    // neither replaces the other. On false the board stands after the last good move.
    if (!LegalMove(mv) || !MakeMove(mv)) return false;
  }
  return read.ok();
}

int PositionStruct::toArrayMv(const char* text) {
  if (!text) return 0;
  int sq[2];
  for (int i = 0; i < 2; ++i) {
    const char file = text[2 * i];
    // A short string ends here or at the rank test, because its terminator is in neither range;
    // characters after the fourth are ignored.
    if (file < 'a' || file > 'i') return 0;
    const char rank = text[2 * i + 1];
    if (rank < '0' || rank > '9') return 0;
    // Maps "a9" to 0x33, the top left point. For "h2": 104 + 7 * 16 - 46 = 170, which is row 10,
    // column 10.
    sq[i] = file + (57 - rank) * 16 - 46;
  }
  return Move(sq[0], sq[1]);
}

std::string PositionStruct::MoveText(int mv) {
  std::string text(4, ' ');
  // Reverses toArrayMv: column 3 + 94 is "a", and row 3 gives 60 - 3 = 57, the character "9".
  text[0] = static_cast<char>(Column(Src(mv)) + 94);
  text[1] = static_cast<char>(60 - Row(Src(mv)));
  text[2] = static_cast<char>(Column(Dst(mv)) + 94);
  text[3] = static_cast<char>(60 - Row(Dst(mv)));
  return text;
}

// Tests geometry and blocking pieces only; a true result may still leave the mover's general in
// check.
bool PositionStruct::LegalMove(int mv) const {
  if (!ValidMove(mv)) return false;
  const int src = Src(mv);
  const int dst = Dst(mv);
  const int self = SideTag(side);
  const int pc = squares[src];
  // An empty source has no side bit and fails too. A move onto its own square fails because the
  // target holds an own piece.
  if ((pc & self) == 0 || (squares[dst] & self) != 0) return false;
  const int delta = dst - src;
  switch (RoleOf(pc)) {
    case KING: return InPalace(dst) && (delta == -16 || delta == 16 || delta == -1 || delta == 1);
    case ADVISOR: return InPalace(dst) && (delta == -17 || delta == -15 || delta == 15 || delta == 17);
    case BISHOP:
      // The midpoint of a two-step diagonal is the point the bishop passes, and it must be empty.
      return (delta == -34 || delta == -30 || delta == 30 || delta == 34) && HomeHalf(dst, side) &&
             squares[(src + dst) >> 1] == 0;
    case KNIGHT: {
      const int leg = KnightLeg(src, dst);
      return leg != 0 && squares[leg] == 0;
    }
    case ROOK:
    case CANNON: {
      int step;
      if (Row(src) == Row(dst)) step = dst > src ? 1 : -1;
      else if (Column(src) == Column(dst)) step = dst > src ? 16 : -16;
      else return false;
      int between = 0;
      // Ends at dst because both squares share a row or a column and step points from src to dst.
      for (int sq = src + step; sq != dst; sq += step)
        if (squares[sq] != 0) ++between;
      if (RoleOf(pc) == ROOK || squares[dst] == 0) return between == 0;
      // A cannon captures over exactly one piece, but moves to an empty point like a rook.
      return between == 1;
    }
    case PAWN:
      if (delta == Forward(side)) return true;
      // Sideways steps depend on the half the soldier starts from, so it must already have
      // crossed.
      return !HomeHalf(src, side) && (delta == -1 || delta == 1);
    default: return false;
  }
}

// Appends after the first n moves and returns the new count. The board limits are tested before
// each square is read.
int PositionStruct::AddSliderMoves(int sq, int* mvs, int n, bool cannon) const {
  const int self = SideTag(side);
  for (int d : kOrthogonal) {
    int to = sq + d;
    for (; InBoard(to) && squares[to] == 0; to += d)
      if (n < MAX_GEN_MOVES) mvs[n++] = Move(sq, to);
    // The ray left the board without meeting a piece, so there is nothing to capture or jump.
    if (!InBoard(to)) continue;
    if (cannon) {
      // Jump the screen, then take the first piece behind it if it is an enemy.
      for (to += d; InBoard(to) && squares[to] == 0; to += d) {}
      if (!InBoard(to)) continue;
    }
    if ((squares[to] & self) == 0 && n < MAX_GEN_MOVES) mvs[n++] = Move(sq, to);
  }
  return n;
}

// Moves of one piece of the side to move, 0 for any other square. They may expose the own general,
// so each must still pass MakeMove. mvs needs room for MAX_GEN_MOVES.
int PositionStruct::GenerateMove(int sq, int* mvs) const {
  if (sq < 0 || sq > 255 || !InBoard(sq)) return 0;
  const int self = SideTag(side);
  const int pc = squares[sq];
  if ((pc & self) == 0) return 0;
  int n = 0;
  auto add = [&](int to) {
    if (InBoard(to) && (squares[to] & self) == 0 && n < MAX_GEN_MOVES) mvs[n++] = Move(sq, to);
  };
  switch (RoleOf(pc)) {
    case KING:
      for (int d : kOrthogonal)
        if (InPalace(sq + d)) add(sq + d);
      break;
    case ADVISOR:
      for (int d : kDiagonal)
        if (InPalace(sq + d)) add(sq + d);
      break;
    case BISHOP:
      for (int d : kDiagonal) {
        const int to = sq + 2 * d;
        if (InBoard(to) && HomeHalf(to, side) && squares[sq + d] == 0) add(to);
      }
      break;
    case KNIGHT:
      for (int i = 0; i < 4; ++i) {
        // The leg may lie off the board, where no piece stands; add then drops both targets, as
        // they lie further out the same way.
        if (squares[sq + kOrthogonal[i]] != 0) continue;
        add(sq + kKnightSteps[i][0]);
        add(sq + kKnightSteps[i][1]);
      }
      break;
    case ROOK: return AddSliderMoves(sq, mvs, 0, false);
    case CANNON: return AddSliderMoves(sq, mvs, 0, true);
    case PAWN:
      add(sq + Forward(side));
      if (!HomeHalf(sq, side)) {
        add(sq - 1);
        add(sq + 1);
      }
      break;
    default: break;
  }
  return n;
}

int PositionStruct::GenerateMoves(int* mvs) const {
  int n = 0;
  int buffer[MAX_GEN_MOVES];
  // The range runs from the top left to the bottom right point and includes squares off the board,
  // for which GenerateMove returns 0.
  for (int sq = 0x33; sq <= 0xcb; ++sq) {
    const int count = GenerateMove(sq, buffer);
    for (int i = 0; i < count && n < MAX_GEN_MOVES; ++i) mvs[n++] = buffer[i];
  }
  return n;
}

int PositionStruct::KingSquare(int sd) const {
  const int king = SideTag(sd) + KING;
  // Palace rows are 10 to 12 for red and 3 to 5 for black, as row 3 is black's back rank.
  const int firstRow = sd == RED ? 10 : 3;
  for (int row = firstRow; row < firstRow + 3; ++row)
    for (int col = 6; col <= 8; ++col)
      if (squares[col + row * 16] == king) return col + row * 16;
  // A general outside its palace only comes from a hand-made FEN.
  for (int sq = 0x33; sq <= 0xcb; ++sq)
    if (squares[sq] == king) return sq;
  // No general at all; 0 is never a board square, and Checked takes it as "not in check".
  return 0;
}

// Looks outwards from sq for enemy pieces that could capture there, which avoids generating the
// enemy's moves. Advisors and bishops are left out: they cannot reach the other side's palace.
bool PositionStruct::Attacked(int sq, int sd) const {
  const int enemy = OppSideTag(sd);
  // Soldiers: from the point in front, or beside once they have crossed onto
  // the general's half.
  if (squares[sq + Forward(sd)] == enemy + PAWN) return true;
  if (HomeHalf(sq, sd) && (squares[sq - 1] == enemy + PAWN || squares[sq + 1] == enemy + PAWN)) return true;
  for (int i = 0; i < 4; ++i) {
    // The horse's leg seen from its target is a diagonal neighbour. With the general on 0xc7, a
    // horse on 0xa6 needs 0xb6 empty.
    if (squares[sq + kDiagonal[i]] != 0) continue;
    if (squares[sq + kKnightAttackers[i][0]] == enemy + KNIGHT) return true;
    if (squares[sq + kKnightAttackers[i][1]] == enemy + KNIGHT) return true;
  }
  for (int d : kOrthogonal) {
    int to = sq + d;
    while (InBoard(to) && squares[to] == 0) to += d;
    if (!InBoard(to)) continue;
    // Facing generals on an open line count as check.
    if (squares[to] == enemy + ROOK || squares[to] == enemy + KING) return true;
    // The first piece met now serves as the screen, and only a cannon next behind it attacks.
    for (to += d; InBoard(to) && squares[to] == 0; to += d) {}
    if (InBoard(to) && squares[to] == enemy + CANNON) return true;
  }
  return false;
}

bool PositionStruct::Checked() const {
  const int sq = KingSquare(side);
  return sq != 0 && Attacked(sq, side);
}

// Does not test how the piece moves, so mv must come from the generator or have passed LegalMove.
// On false the board, key and history are as before.
bool PositionStruct::MakeMove(int mv) {
  if (!ValidMove(mv)) return false;
  const int self = SideTag(side);
  if ((squares[Src(mv)] & self) == 0 || (squares[Dst(mv)] & self) != 0) return false;
  // Taken before any change, since RepStatus compares the current key with those of positions
  // before a move.
  const uint32_t keyBefore = key.key;
  const int captured = MovePiece(mv);
  // The side has not changed yet, so this asks about the mover's general; the call after
  // ChangeSide asks whether the move gives check.
  if (Checked()) {
    UndoMovePiece(mv, captured);
    return false;
  }
  ChangeSide();
  MoveEntry entry;
  entry.mv = mv;
  entry.captured = static_cast<uint8_t>(captured);
  entry.checked = Checked();
  entry.key = keyBefore;
  moveList.push_back(entry);
  ++distance;
  return true;
}

bool PositionStruct::UndoMakeMove() {
  // A size of 1 is the root entry alone, with no move to take back.
  if (moveList.size() < 2) return false;
  const MoveEntry entry = moveList.back();
  moveList.pop_back();
  --distance;
  ChangeSide();
  UndoMovePiece(entry.mv, entry.captured);
  return true;
}

// True when no move passes MakeMove, whether or not the side is in check, since having no move
// also loses. The board is unchanged on return.
bool PositionStruct::IsMate() {
  int mvs[MAX_GEN_MOVES];
  for (int sq = 0x33; sq <= 0xcb; ++sq) {
    const int n = GenerateMove(sq, mvs);
    for (int i = 0; i < n; ++i) {
      if (!MakeMove(mvs[i])) continue;
      UndoMakeMove();
      return false;
    }
  }
  return true;
}

// Walks back until the current position has occurred recur times before. Returns 0 if it has not,
// otherwise 1, plus 2 if all moves of the side now to move gave check in that stretch, plus 4 if
// all of the other side's did. A first repetition with checks only from the side that just moved
// gives 1 + 4 = 5.
int PositionStruct::RepStatus(int recur) const {
  if (recur < 1) recur = 1;
  bool moverTurn = true;  // the last entry is the move of the side that just moved
  bool moverChecks = true;
  bool opponentChecks = true;
  for (size_t i = moveList.size(); i-- > 0;) {
    const MoveEntry& e = moveList[i];
    // Stops at the root or at a capture, because no position from before a capture can return.
    if (e.mv == 0 || e.captured != 0) break;
    if (moverTurn) {
      moverChecks = moverChecks && e.checked;
    } else {
      opponentChecks = opponentChecks && e.checked;
      // Compared only at the opponent's entries: before those moves the same side was to move as
      // now.
      if (e.key == key.key && --recur == 0) return 1 + (opponentChecks ? 2 : 0) + (moverChecks ? 4 : 0);
    }
    moverTurn = !moverTurn;
  }
  return 0;
}

int PositionStruct::MovePiece(int mv) {
  const int src = Src(mv);
  const int dst = Dst(mv);
  const int captured = squares[dst];
  // The captured piece must go first; AddPiece would overwrite the square but leave its value and
  // key counted.
  if (captured != 0) DelPiece(dst, captured);
  const int pc = squares[src];
  DelPiece(src, pc);
  AddPiece(dst, pc);
  return captured;
}

void PositionStruct::UndoMovePiece(int mv, int captured) {
  const int src = Src(mv);
  const int dst = Dst(mv);
  const int pc = squares[dst];
  // Clear dst before putting the captured piece back, as DelPiece expects to find the moved piece
  // there.
  DelPiece(dst, pc);
  AddPiece(src, pc);
  if (captured != 0) AddPiece(dst, captured);
}

void PositionStruct::AddPiece(int sq, int pc) {
  assert(InBoard(sq) && (pc & 24) != 0 && RoleOf(pc) <= PAWN);
  squares[sq] = static_cast<uint8_t>(pc);
  if (pc & 8) redValue += PlacementValue(RoleOf(pc), sq);
  else blackValue += PlacementValue(RoleOf(pc), 254 - sq);
  key.Xor(Zobrist().table[KindOf(pc)][sq]);
}

void PositionStruct::DelPiece(int sq, int pc) {
  assert(InBoard(sq) && squares[sq] == pc);
  squares[sq] = 0;
  if (pc & 8) redValue -= PlacementValue(RoleOf(pc), sq);
  else blackValue -= PlacementValue(RoleOf(pc), 254 - sq);
  // Applying the same key a second time cancels it, so removing a piece undoes exactly what
  // AddPiece did.
  key.Xor(Zobrist().table[KindOf(pc)][sq]);
}

void PositionStruct::ChangeSide() {
  side = 1 - side;
  // One key toggles the side, so two calls restore both side and key.
  key.Xor(Zobrist().player);
}

std::string PositionStruct::ToFen() const {
  static const char kLetters[] = "KABNRCP";
  std::string out;
  for (int row = 3; row <= 12; ++row) {
    int empty = 0;
    for (int col = 3; col <= 11; ++col) {
      const int pc = squares[col + row * 16];
      if (pc == 0) {
        ++empty;
        continue;
      }
      if (empty > 0) out += static_cast<char>('0' + empty);
      empty = 0;
      const char letter = kLetters[RoleOf(pc)];
      out += (pc & 8) ? letter : static_cast<char>(letter - 'A' + 'a');
    }
    if (empty > 0) out += static_cast<char>('0' + empty);
    if (row < 12) out += '/';
  }
  // Red is written "w" here and "r" by Fen::write; Fen::read takes both as red, but the two texts
  // differ when compared as strings.
  out += side == RED ? " w" : " b";
  return out;
}

}  // namespace SimplePosition
