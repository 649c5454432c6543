#pragma once

#include <array>
#include <string>

// The header texts of a chessbook record.
//
// | index | meaning                               | read from                          |
// |-------|---------------------------------------|------------------------------------|
// | 0     | title                                 | PGN GAME, JSON "SubTitle", XQF     |
// | 1     | event                                 | PGN EVENT, XQF                     |
// | 2..6  | further XQF header texts              | XQF (site, red, black, author,     |
// |       |                                       | commentator)                       |
// | 7     | not used                              |                                    |
// | 8     | result                                | PGN RESULT                         |
// | 9     | starting position (FEN)               | PGN FEN, JSON "fen", XQF pieces    |
struct XQHeader {
  static constexpr int TITLE = 0;
  static constexpr int EVENT = 1;
  static constexpr int RESULT = 8;
  static constexpr int FEN = 9;
  static constexpr int TEXT_COUNT = 10;

  // PGN: the notation read (0 Chinese, 1 WXF, 2 ICCS); XQF: the 16-bit value
  // at offset 64 of the file header.
  int format = 0;
  std::array<std::string, TEXT_COUNT> texts;
};
