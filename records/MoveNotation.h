#pragma once

#include <string>

#include "game/model/PositionStruct.h"

// Single-move conversions between the chessbook notations.
//
// | form    | example (red cannon h2 to e2) | shape                                     |
// |---------|-------------------------------|-------------------------------------------|
// | inner   | h2e2                          | origin and destination, files a-i, ranks  |
// |         |                               | 0-9 from red's back rank                  |
// | ICCS    | H2-E2                         | the same, upper case, "-" between         |
// | WXF     | C2.5                          | piece, file or marker, direction, number  |
// | Chinese | 炮二平五                      | the same four meanings in characters      |
//
// WXF and Chinese count files 1 to 9 from the mover's right: for red digit d
// is file letter 9 - d (file 1 is "i"), for black d - 1 (file 1 is "a").
// Forward is towards the opponent. Among like pieces the front one is the
// furthest forward.
//
// Markers name one of several like pieces of the mover (same side and
// kind): "+" "." "-" (front, middle, rear) and "a" to "e" (first to fifth
// from the front). Both directions list them the same way: file by file from
// the mover's file 1 to 9, over every file holding two or more of them, each
// file front first. So two files of doubled soldiers are told apart
// identically by the writer and the reader, and a game reads back as it was
// written.
//
// The conversions that need the position (WXF <-> ICCS) check the move with
// the rules position and make it there on success. Failures write a line to
// standard output and give an empty text.
class MoveNotation {
 public:
  MoveNotation() = delete;

  // Chinese (UTF-8, four characters) to WXF; unknown characters become "X".
  // Empty, after "Move Length: " and the count, when there are not four.
  static std::string chineseToWXF(const std::string& chinese);
  // WXF to Chinese for the side that moves (0 red, 1 black); "X" for
  // characters the writer does not know.
  static std::string wxfToChinese(const std::string& wxf, int side);
  static std::string wxfToICCS(SimplePosition::PositionStruct& position, const std::string& wxf);
  static std::string iccsToWXF(SimplePosition::PositionStruct& position, const std::string& iccs);
  // Five characters "H2-E2" to "h2e2" and four to five; other lengths are
  // returned as they are.
  static std::string iccsToInner(const std::string& iccs);
  static std::string innerToICCS(const std::string& inner);

  // The WXF character of one Chinese character in each position of a move,
  // or 'X': piece, file, direction, number, marker.
  static char convert1(char32_t c);
  static char convert2(char32_t c);
  static char convert3(char32_t c);
  static char convert4(char32_t c);
  static char convert5(char32_t c);
  // The Chinese character (UTF-8) of a WXF piece letter, number or marker
  // for a side, or "X".
  static std::string convertA(char wxf, int side);
  static std::string convertB(char wxf, int side);
  static std::string convertD(char wxf, int side);
  static std::string CharToString(char32_t c);

  // Whether a text has the form of a move in a notation, whether or not it
  // can be played: WXF's four characters, Chinese whose four characters
  // all mean something in their place, ICCS as "H2-E2" or "h2e2".
  static bool isWXF(const std::string& wxf);
  static bool isChinese(const std::string& chinese);
  static bool isICCS(const std::string& iccs);

  // Role (PieceType::Role) of a WXF piece character, -1 for none.
  static int roleOfWXF(char c);
};
