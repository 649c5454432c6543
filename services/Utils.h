#pragma once

#include <string>
#include <vector>

// Static helpers every subsystem calls: numbers and characters as text,
// cutting a text at a delimiter, and the four-character move text.
//
// Board points are (file, rank) pairs of floats holding whole numbers: file 0
// to 8 is "a" to "i" from red's left, rank 0 is red's back rank. The point
// type is a template parameter so the engine's own vector type can be passed
// as soon as it exists; anything with float members x and y that can be built
// as P{x, y} works.
class Utils {
 public:
  struct Point {
    float x = 0;
    float y = 0;
  };

  Utils() = delete;

  // Formats through a fresh classic-locale string stream with default flags,
  // so toString<float>(4.0f) is "4" and toString<float>(1e7f) is "1e+07".
  // Instantiated for char, int, long long and float.
  template <typename T>
  static std::string toString(T value);

  // Pieces between delimiters, in order. Adjacent delimiters give an empty
  // piece, a leading delimiter an empty first piece, a trailing one nothing,
  // and an empty text no piece at all.
  static std::vector<std::string> splitString(const std::string& text, char delimiter);

  // Drops the sprite frames and then the textures nothing uses any more
  // from the engine's caches. Main thread.
  static void purgeCachedData();

  // "e0e1" for (4, 0) -> (4, 1).
  static std::string toUcciMove(float fromX, float fromY, float toX, float toY);
  template <typename P>
  static std::string toUcciMove(const P& from, const P& to) {
    return toUcciMove(from.x, from.y, to.x, to.y);
  }

  // Origin and destination of a move text, or an empty vector when the first
  // four characters do not name two board points ([a-i][0-9] twice), so that
  // "A0a1", "q1q2" or a short text never becomes a point off the board.
  template <typename P = Point>
  static std::vector<P> toVecMove(const std::string& move) {
    float c[4];
    if (!moveCoordinates(move, c)) return {};
    return {P{c[0], c[1]}, P{c[2], c[3]}};
  }

  // True when text[0..3] is [a-i][0-9][a-i][0-9]; writes file, rank, file, rank.
  static bool moveCoordinates(const std::string& move, float out[4]);

  // A localized description of a move, given the FEN letter of the moving
  // piece (upper case red, lower case black): the piece's name (keys "ROOK"
  // ... for red, "rook" ... for black), the file it moves from, "forward",
  // "backward" or "horizontal", and the file it moves to, or the number of
  // ranks for a chariot, cannon, soldier or general moving along its file.
  // Files and numbers count from the mover's right, as Roman numerals ("I"
  // to "IX") for red and digits for black, each also a key. Parts whose
  // texts meet letter to letter (or digit) are set apart by a blank, so English
  // reads "Cannon II horizontal V" and Chinese 炮二平五. Empty for a move
  // off the board or a letter that is no piece.
  static std::string convertMoveToString(const std::string& move, char fenLetter);

  // Text of a chessbook file (GB2312 and the rest of GB18030, which real
  // files use for traditional characters such as 馬 and 車) as UTF-8. The
  // result ends at the first NUL; bytes that are not GB18030 end it too, and
  // the two-argument form then reports false.
  static std::string convertGBKToUTF8(const std::string& text);
  static bool convertGBKToUTF8(const std::string& text, std::string& out);
};
