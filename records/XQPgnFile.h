#pragma once

#include <map>
#include <ostream>
#include <string>

#include "records/XQFile.h"

class PgnScanner;

// PGN chessbooks: the exchange format.
//
// Reading takes UTF-8 files as they are and any other file as GB18030 (whose
// bytes equal GB2312's for GB2312 text, and which also holds the traditional
// piece characters real files use). Only games whose GAME tag contains
// "Chinese Chess" are read. Moves may be in Chinese notation, WXF or ICCS
// (the FORMAT tag says which; Chinese without it) and are converted to the
// inner form through the rules position, so every move of a loaded record is
// a legal "h2e2" text or the record is not loaded at all.
//
// Move text: move numbers each followed by at most two moves (comments may
// stand between them), comments in braces, which become steps of their own
// with an empty move, variations in parentheses (up to eleven levels), which
// become alternatives to the move before them (a comment between the move
// and the variation does not change that), and a result, which ends the
// moves. Reading also ends quietly at the first token that is none of these.
//
// Writing gives the tags Game, Result and FEN, the moves in Chinese notation
// with "\r\n" line ends, in GB18030 (GB2312 for all the text it writes
// itself). A step's alternatives follow its move, each in parentheses of its
// own; braces in comments are written as full-width braces. A record whose
// variations nest deeper than the reader reads is not written.
class XQPgnFile : public XQFile {
 public:
  static constexpr size_t MAX_FILE_BYTES = 8 * 1024 * 1024;
  // The name of the shared game in the writable directory.
  static constexpr const char* SHARE_FILE_NAME = "xiangqi.pgn";
  enum Format { FORMAT_CHINESE = 0, FORMAT_WXF = 1, FORMAT_ICCS = 2 };

  XQPgnFile() = default;
  ~XQPgnFile() override = default;

  // Reads the file at a path (through the platform's file utilities). Loads
  // are for new records: on failure the record is left empty.
  bool load(const std::string& path) override;
  // The file's bytes, or an empty text when a move cannot be written (the
  // record itself is not changed by writing).
  std::string save() override;
  // Writes save() to a path; false, and nothing written, when it is empty or
  // the file cannot be written.
  bool saveToFile(const std::string& path);
  // The writable directory and SHARE_FILE_NAME.
  static std::string sharePath();

  // Reads `pgn` (the text of a file) into the record; false when it is not a
  // Xiangqi game or a move cannot be read.
  bool parse();
  bool parseProps();

  // Whole-record conversions, each from the root. The ones that need the
  // position check every move with the rules; a failure stops the walk at
  // the failing step, whose move becomes empty.
  bool convertChineseToWXF();
  bool convertWXFToICCS();
  bool convertICCSToInner();
  bool convertInnerToICCS();
  bool convertICCSToWXF();
  bool convertWXFToChinese();

  // The text the reader works on and what it found.
  std::string fen;
  std::string pgn;
  std::map<std::string, std::string> props;

 private:
  // Reads the tokens of [begin, end) into the record; a variation is read
  // by a nested call (at most MAX_VARIATION_DEPTH deep).
  void parseMoves(const PgnScanner& scanner, size_t begin, size_t end, bool alternative);
  void addParsedStep(XQNode* node, bool firstOfVariation);
  // A walk over every step that converts moves whose length is `sourceLength`
  // with the position before them; stops at the first failure.
  template <typename Convert>
  bool convertWithPosition(size_t sourceLength, Convert convert);
  // The tags and moves of this record (moves already in Chinese), as UTF-8;
  // empty when it cannot be written so that it reads back.
  std::string toPGN();
  // False when the variations nest deeper than the reader reads back.
  bool convertMovesToPGN(std::ostream& out, int number, int side);
  bool failLoad(const std::string& error);

  // Text of the first step a walk could not convert, for the error message.
  std::string _failedMove;
};
