/*
 * Converts single moves by way of WXF, the form that links the Chinese text to the board
 * coordinates. Characters are mapped through lookup strings whose order carries the meaning. The
 * two conversions that need a board find the piece or its marker with the same helper lists, work
 * out the remaining fields, and play the move on the caller's position. A game is therefore
 * converted move by move on one position, which also supplies the side to move.
 */
#include "records/MoveNotation.h"

#include <cctype>
#include <iostream>
#include <vector>

#include "game/model/PieceType.h"
#include "platform/TextEncoding.h"

using SimplePosition::PositionStruct;

namespace {

// Readers accept the usual variants of each character (simplified,
// traditional and the red/black forms used by other programs).
const std::u32string kKing = U"将帅將帥";
const std::u32string kAdvisor = U"士仕";
const std::u32string kElephant = U"象相";
const std::u32string kHorse = U"马码馬傌";
const std::u32string kChariot = U"车車俥伡";
const std::u32string kCannon = U"炮砲包";
const std::u32string kSoldier = U"兵卒";
// In the three number sets the index of a character is its value less one, which numberOf and
// convertB both rely on; the order must not change.
const std::u32string kNumbers = U"一二三四五六七八九";
const std::u32string kFullWidth = U"１２３４５６７８９";
const std::u32string kDigits = U"123456789";

// Written forms, by role (PieceType::Role order) and side.
const char32_t kPieceWritten[2][7] = {
    {U'帅', U'仕', U'相', U'马', U'车', U'炮', U'兵'},
    {U'将', U'士', U'象', U'马', U'车', U'炮', U'卒'},
};
// Indexed by role, so the letters must keep the order of PieceType::Role.
const char kRoleLetters[] = "KABNRCP";

bool contains(const std::u32string& set, char32_t c) { return set.find(c) != std::u32string::npos; }

// 1 to 9 for a number in any accepted form, 0 otherwise.
int numberOf(char32_t c) {
  for (const std::u32string* set : {&kNumbers, &kFullWidth, &kDigits}) {
    const size_t at = set->find(c);
    if (at != std::u32string::npos) return static_cast<int>(at) + 1;
  }
  return 0;
}

int forwardOf(int side) { return side == SimplePosition::RED ? 1 : -1; }
// Inverse of fileOfDigit for the same side. File x = 7 is digit 2 for red (9 - 7) and digit 8 for
// black (7 + 1).
int digitOfFile(int x, int side) { return side == SimplePosition::RED ? 9 - x : x + 1; }
int fileOfDigit(int d, int side) { return side == SimplePosition::RED ? 9 - d : d - 1; }
bool onBoard(int x, int y) { return x >= 0 && x < 9 && y >= 0 && y < 10; }

struct Point {
  int x;
  int y;
};

// The mover's pieces of one kind on file x, front first.
std::vector<Point> piecesOnFile(const PositionStruct& position, int piece, int x) {
  std::vector<Point> found;
  const bool red = position.side == SimplePosition::RED;
  for (int i = 0; i < 10; ++i) {
    // Red advances towards higher ranks and black towards lower ones, so the scan starts at the
    // far end for each and finds the front piece first.
    const int y = red ? 9 - i : i;
    // The whole piece code is compared, side included, so an enemy piece of the same kind does not
    // count.
    if (position.squares[SimplePosition::SquareOf(x, y)] == piece) found.push_back({x, y});
  }
  return found;
}

// The like pieces that markers count: every file holding two or more, from
// the mover's file 1 to 9, each front first.
std::vector<Point> markedPieces(const PositionStruct& position, int piece) {
  std::vector<Point> found;
  for (int d = 1; d <= 9; ++d) {
    const std::vector<Point> file = piecesOnFile(position, piece, fileOfDigit(d, position.side));
    // A lone piece on its file is named by its digit and would shift the marker indexes if it were
    // listed.
    if (file.size() >= 2) found.insert(found.end(), file.begin(), file.end());
  }
  return found;
}

// Index a marker names among `count` like pieces, or -1.
int markerIndex(char marker, size_t count) {
  // Letters are not checked against count here; the caller must reject an index beyond its list.
  if (marker >= 'a' && marker <= 'e') return marker - 'a';
  if (marker == '+') return 0;
  if (marker == '.') return 1;
  // The rear piece is index 1 of two but index 2 of three.
  if (marker == '-') return count == 2 ? 1 : 2;
  return -1;
}

char markerOf(size_t index, size_t count) {
  // Must stay the inverse of markerIndex: two pieces give + and -, three give + . -, and larger
  // counts give letters, so index 3 of four is "d".
  if (count == 2) return index == 0 ? '+' : '-';
  if (count == 3) return "+.-"[index];
  return static_cast<char>('a' + index);
}

// Checks the move with the rules and makes it; the messages are the
// converters' diagnostics.
bool play(PositionStruct& position, int mv) {
  // Zero stands for no move, as wxfToICCS passes it for a destination off the board; it is refused
  // before the rules see it.
  if (mv == 0 || !position.LegalMove(mv)) {
    std::cout << "ERROR: LegalMove " << mv << std::endl;
    return false;
  }
  // MakeMove can still refuse a move that LegalMove accepted, so its answer decides as well.
  if (!position.MakeMove(mv)) {
    std::cout << "ERROR: MakeMove" << std::endl;
    return false;
  }
  return true;
}

}  // namespace

std::string MoveNotation::CharToString(char32_t c) {
  std::string out;
  platform::TextEncoding::utf32ToUtf8(std::u32string(1, c), out);
  return out;
}

char MoveNotation::convert1(char32_t c) {
  if (contains(kKing, c)) return 'K';
  if (contains(kAdvisor, c)) return 'A';
  if (contains(kElephant, c)) return 'B';
  if (contains(kHorse, c)) return 'N';
  if (contains(kChariot, c)) return 'R';
  if (contains(kCannon, c)) return 'C';
  if (contains(kSoldier, c)) return 'P';
  // chineseToWXF takes this X in first place as the sign that the text opens with a marker.
  return 'X';
}

char MoveNotation::convert2(char32_t c) {
  const int n = numberOf(c);
  return n == 0 ? 'X' : static_cast<char>('0' + n);
}

char MoveNotation::convert3(char32_t c) {
  if (c == U'进' || c == U'進') return '+';
  if (c == U'退') return '-';
  if (c == U'平') return '.';
  return 'X';
}

char MoveNotation::convert4(char32_t c) { return convert2(c); }

char MoveNotation::convert5(char32_t c) {
  if (c == U'前') return '+';
  if (c == U'中') return '.';
  if (c == U'后' || c == U'後') return '-';
  const int n = numberOf(c);
  // Only the first five numbers serve as markers: 二 gives "b", while 六 gives X.
  return n >= 1 && n <= 5 ? static_cast<char>('a' + n - 1) : 'X';
}

int MoveNotation::roleOfWXF(char c) {
  // Digits 1 to 7 are an alternative spelling of roles 0 to 6. This is why a WXF move may begin
  // with a digit.
  if (c >= '1' && c <= '7') return c - '1';
  // The cast is needed because toupper is undefined for negative values, which bytes of UTF-8 text
  // can be.
  switch (std::toupper(static_cast<unsigned char>(c))) {
    case 'K': return PieceType::KING;
    case 'A': return PieceType::ADVISOR;
    case 'B':
    case 'E': return PieceType::BISHOP;
    case 'N':
    case 'H': return PieceType::KNIGHT;
    case 'R': return PieceType::ROOK;
    case 'C': return PieceType::CANNON;
    case 'P': return PieceType::PAWN;
    default: return -1;
  }
}

bool MoveNotation::isWXF(const std::string& wxf) {
  auto digit = [](char c) { return c >= '1' && c <= '9'; };
  // The length is tested first, as the following checks index four characters.
  if (wxf.size() != 4 || roleOfWXF(wxf[0]) < 0) return false;
  const bool place = digit(wxf[1]) || std::string("+.-abcde").find(wxf[1]) != std::string::npos;
  return place && std::string("+-.").find(wxf[2]) != std::string::npos && digit(wxf[3]);
}

bool MoveNotation::isChinese(const std::string& chinese) {
  std::u32string c;
  // Checked before conversion, which reports a wrong length on its own.
  if (!platform::TextEncoding::utf8ToUtf32(chinese, c) || c.size() != 4) return false;
  // Every character that has no meaning in its place becomes X, and isWXF accepts X in none of the
  // four places, so one unknown character fails the whole text.
  return isWXF(chineseToWXF(chinese));
}

bool MoveNotation::isICCS(const std::string& iccs) {
  auto file = [](char c) { return (c >= 'a' && c <= 'i') || (c >= 'A' && c <= 'I'); };
  auto rank = [](char c) { return c >= '0' && c <= '9'; };
  // Without a hyphen the length must be four, with one five; upper and lower case files may be
  // mixed.
  if (iccs.size() == 4) return file(iccs[0]) && rank(iccs[1]) && file(iccs[2]) && rank(iccs[3]);
  return iccs.size() == 5 && file(iccs[0]) && rank(iccs[1]) && iccs[2] == '-' && file(iccs[3]) && rank(iccs[4]);
}

std::string MoveNotation::convertA(char wxf, int side) {
  const int role = roleOfWXF(wxf);
  if (role < 0) return "X";
  return CharToString(kPieceWritten[side == 0 ? 0 : 1][role]);
}

std::string MoveNotation::convertB(char wxf, int side) {
  if (wxf < '1' || wxf > '9') return "X";
  // Red's numbers are written as Chinese numerals and black's as full-width digits; numberOf reads
  // both.
  const std::u32string& set = side == 0 ? kNumbers : kFullWidth;
  return CharToString(set[static_cast<size_t>(wxf - '1')]);
}

std::string MoveNotation::convertD(char wxf, int) {
  if (wxf == '+') return CharToString(U'前');
  if (wxf == '.') return CharToString(U'中');
  if (wxf == '-') return CharToString(U'后');
  // Letters become numerals for both sides, unlike file numbers, so "b" is 二 even for black.
  if (wxf >= 'a' && wxf <= 'e') return CharToString(kNumbers[static_cast<size_t>(wxf - 'a')]);
  return "X";
}

std::string MoveNotation::chineseToWXF(const std::string& chinese) {
  std::u32string c;
  if (!platform::TextEncoding::utf8ToUtf32(chinese, c) || c.size() != 4) {
    std::cout << "Move Length: " << c.size() << std::endl;
    return std::string();
  }
  std::string wxf(4, 'X');
  // A piece in first place means that a file number follows: 炮二平五 becomes "C2.5".
  if (convert1(c[0]) != 'X') {
    wxf[0] = convert1(c[0]);
    wxf[1] = convert2(c[1]);
  } else {
    // Otherwise the marker comes first in Chinese but second in WXF, so the two are swapped: 前炮平五
    // becomes "C+.5".
    wxf[0] = convert1(c[1]);
    wxf[1] = convert5(c[0]);
  }
  wxf[2] = convert3(c[2]);
  wxf[3] = convert4(c[3]);
  return wxf;
}

std::string MoveNotation::wxfToChinese(const std::string& wxf, int side) {
  if (wxf.size() != 4) return std::string();
  std::string out;
  // A digit follows its piece, while a marker goes before it, which undoes the swap made in
  // chineseToWXF.
  if (wxf[1] >= '1' && wxf[1] <= '9') {
    out = convertA(wxf[0], side) + convertB(wxf[1], side);
  } else {
    out = convertD(wxf[1], side) + convertA(wxf[0], side);
  }
  switch (wxf[2]) {
    case '+': out += CharToString(U'进'); break;
    case '-': out += CharToString(U'退'); break;
    case '.': out += CharToString(U'平'); break;
    default: out += "X";
  }
  return out + convertB(wxf[3], side);
}

// Works in three steps: find the origin from the piece and its file or marker, derive the
// destination from direction and number, then play the move. Nothing touches the position before
// the last step.
std::string MoveNotation::wxfToICCS(PositionStruct& position, const std::string& wxf) {
  if (wxf.size() != 4) {
    std::cout << "ERROR: " << wxf << "(length != 4)" << std::endl;
    return std::string();
  }
  const int role = roleOfWXF(wxf[0]);
  if (role < 0) {
    std::cout << "ERROR: " << -1 << "(type < 0)" << std::endl;
    return std::string();
  }
  const int side = position.side;
  // Piece codes on the board are the side's tag plus the role.
  const int piece = SimplePosition::SideTag(side) + role;
  Point from{};
  if (wxf[1] >= '1' && wxf[1] <= '9') {
    const std::vector<Point> file = piecesOnFile(position, piece, fileOfDigit(wxf[1] - '0', side));
    if (role == PieceType::ADVISOR || role == PieceType::BISHOP) {
      // Advisors and elephants need no marker when two share a file, since the direction tells
      // them apart. With red elephants on ranks 4 and 0 the list is front first, so "+" takes rank
      // 0 and "-" takes rank 4.
      if (file.size() == 1) {
        from = file[0];
      } else if (file.size() == 2) {
        // Of two on one file only the rear one can still go forward.
        from = wxf[2] == '+' ? file[1] : file[0];
      } else {
        std::cout << "ERROR: 1" << std::endl;
        return std::string();
      }
    } else if (file.size() == 1) {
      from = file[0];
    } else {
      std::cout << "ERROR: 2 " << file.size() << std::endl;
      return std::string();
    }
  } else {
    const std::vector<Point> marked = markedPieces(position, piece);
    const int index = markerIndex(wxf[1], marked.size());
    // Covers an unknown marker, a board without doubled pieces, and a marker beyond the list, such
    // as "c" with two pieces.
    if (index < 0 || static_cast<size_t>(index) >= marked.size()) {
      std::cout << "ERROR: 3" << std::endl;
      return std::string();
    }
    from = marked[static_cast<size_t>(index)];
  }

  const int forward = forwardOf(side);
  const int number = wxf[3] >= '1' && wxf[3] <= '9' ? wxf[3] - '0' : 0;
  const char direction = wxf[2];
  // Stays off the board when the number or, for straight movers, the direction cannot be read,
  // which turns into move 0 below.
  Point to{-1, -1};
  if (number != 0) {
    switch (role) {
      case PieceType::ADVISOR:
      case PieceType::BISHOP: {
        // The number is the destination file here, so the distance in ranks comes from the kind of
        // piece.
        const int ranks = role == PieceType::ADVISOR ? 1 : 2;
        to = {fileOfDigit(number, side), from.y + (direction == '+' ? ranks : -ranks) * forward};
        break;
      }
      case PieceType::KNIGHT: {
        const int x = fileOfDigit(number, side);
        // A horse covers three steps over files and ranks together, so one file across means two
        // ranks. Red "N2+3" from H0 goes to file x = 6, one across, and so to G2. A file too far
        // away gives a destination that is left to the legality check.
        const int ranks = 3 - (x > from.x ? x - from.x : from.x - x);
        to = {x, from.y + (direction == '+' ? ranks : -ranks) * forward};
        break;
      }
      default:
        // Straight movers count ranks when they advance or retreat, but name a file when they move
        // sideways: red "C2.5" from H2 goes to x = 9 - 5 = 4, which is E2.
        if (direction == '+') to = {from.x, from.y + number * forward};
        if (direction == '-') to = {from.x, from.y - number * forward};
        if (direction == '.') to = {fileOfDigit(number, side), from.y};
    }
  }
  // SquareOf is called only for points on the board; anything else becomes 0, which play refuses.
  const int mv = onBoard(to.x, to.y) ? SimplePosition::Move(SimplePosition::SquareOf(from.x, from.y),
                                                            SimplePosition::SquareOf(to.x, to.y))
                                     : 0;
  if (!play(position, mv)) return std::string();
  std::string iccs = "A0-A0";
  iccs[0] = static_cast<char>('A' + from.x);
  iccs[1] = static_cast<char>('0' + from.y);
  iccs[3] = static_cast<char>('A' + to.x);
  iccs[4] = static_cast<char>('0' + to.y);
  return iccs;
}

std::string MoveNotation::iccsToWXF(PositionStruct& position, const std::string& iccs) {
  if (iccs.size() != 5) return std::string();
  // Only upper case files are accepted; a lower case letter gives -1 and the board check below
  // returns the empty text.
  auto file = [](char c) { return c >= 'A' && c <= 'I' ? c - 'A' : -1; };
  auto rank = [](char c) { return c >= '0' && c <= '9' ? c - '0' : -1; };
  const Point from{file(iccs[0]), rank(iccs[1])};
  const Point to{file(iccs[3]), rank(iccs[4])};
  if (!onBoard(from.x, from.y) || !onBoard(to.x, to.y)) return std::string();
  const int side = position.side;
  const int piece = position.squares[SimplePosition::SquareOf(from.x, from.y)];
  // The origin must hold a piece of the side to move; the test looks for that side's bit in the
  // piece code.
  if ((piece & SimplePosition::SideTag(side)) == 0) return std::string();
  const int role = SimplePosition::RoleOf(piece);

  std::string wxf(4, 'X');
  wxf[0] = kRoleLetters[role];
  // Holds unless the piece shares its file with a like one, in which case a marker replaces the
  // digit below.
  wxf[1] = static_cast<char>('0' + digitOfFile(from.x, side));
  // Advisors and elephants keep the digit even when doubled, because wxfToICCS picks between them
  // by direction.
  const bool counted = role != PieceType::ADVISOR && role != PieceType::BISHOP;
  if (counted && piecesOnFile(position, piece, from.x).size() >= 2) {
    // The same list that the reader indexes, so the marker leads back to this very piece.
    const std::vector<Point> marked = markedPieces(position, piece);
    for (size_t i = 0; i < marked.size(); ++i)
      if (marked[i].x == from.x && marked[i].y == from.y) wxf[1] = markerOf(i, marked.size());
  }
  // Positive means towards the opponent for either side: black from rank 9 to 7 gives -2 * -1 = 2.
  const int ahead = (to.y - from.y) * forwardOf(side);
  wxf[2] = ahead > 0 ? '+' : ahead == 0 ? '.' : '-';
  // The last number is a destination file for advisors, elephants, horses and sideways moves, and
  // a distance otherwise. H2-E2 for red ends in 9 - 4 = 5, H2-H6 in 4.
  const bool byFile = !counted || role == PieceType::KNIGHT || ahead == 0;
  wxf[3] = static_cast<char>('0' + (byFile ? digitOfFile(to.x, side) : (ahead > 0 ? ahead : -ahead)));
  // Played last, because the file or marker above must be read from the board as it stood before
  // the move.
  if (!play(position,
            SimplePosition::Move(SimplePosition::SquareOf(from.x, from.y), SimplePosition::SquareOf(to.x, to.y))))
    return std::string();
  return wxf;
}

std::string MoveNotation::iccsToInner(const std::string& iccs) {
  if (iccs.size() != 5) return iccs;
  // The middle character is dropped without being looked at.
  std::string inner{iccs[0], iccs[1], iccs[3], iccs[4]};
  for (char& c : inner) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return inner;
}

std::string MoveNotation::innerToICCS(const std::string& inner) {
  if (inner.size() != 4) return inner;
  std::string iccs{inner[0], inner[1], '-', inner[2], inner[3]};
  for (char& c : iccs) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return iccs;
}
