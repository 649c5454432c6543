#pragma once

#include <map>
#include <ostream>
#include <string>

#include "game/model/PositionStruct.h"
#include "records/XQFile.h"

class PgnScanner;

// PGN chessbooks: the exchange format.
//
// Reading takes UTF-8 files as they are and any other file as GB18030 (whose
// bytes equal GB2312's for GB2312 text, and which also holds the traditional
// piece characters real files use). A file may hold many games: the first
// is read, with the tags that stand before its first move; a line that
// starts with a tag after moves begins the next game. Only games whose GAME
// tag contains "Chinese Chess" are read. Moves may be in Chinese notation,
// WXF or ICCS (the FORMAT tag says which; Chinese without it) and are
// converted to the inner form by playing them in the rules position, so
// every move of a loaded record is a legal "h2e2" text. A move that cannot
// be read or played ends its line: the moves before it are kept, it and
// the moves after it are dropped, and cutAtMove() tells where.
//
// Move text: move numbers each followed by at most two moves (comments may
// stand between them; after "1..." or "1. ..." one, black's), comments in braces, which become steps of their own
// with an empty move, variations in parentheses (up to eleven levels), which
// become alternatives to the move before them (a comment between the move
// and the variation does not change that), and a result, which ends the
// moves. Reading also ends at the first token that is none of these, and a
// variation search passes over the text before the group it finds; when
// that leaves a move unread, cutAtMove() says where and cutReason() why.
//
// Writing gives the tags Game, Result and FEN, the moves in Chinese notation
// with "\r\n" line ends, in GB18030 (GB2312 for all the text it writes
// itself). A step's alternatives follow its move, each in parentheses of its
// own; braces in comments are written as full-width braces. A record whose
// variations nest deeper than the reader reads, or whose file would be
// larger than it reads, is not written.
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
  // The file's bytes, or an empty text when the record cannot be written
  // (textOf says why; the record itself is not changed by writing).
  std::string save() override;
  // The PGN file's bytes of any record, or an empty text with *why set
  // (a move that cannot be written, variations nested deeper than the
  // reader reads, a file larger than it reads). The record is not changed;
  // a tree whose text must be too large is refused before any copy of it
  // is made.
  static std::string textOf(XQFile& record, std::string* why = nullptr);
  // Writes save() to a path; false, and nothing written, when it is empty or
  // the file cannot be written.
  bool saveToFile(const std::string& path);
  // The writable directory and SHARE_FILE_NAME.
  static std::string sharePath();

  // Reads `pgn` (the text of a file) into the record; false when it is not a
  // Xiangqi game or its starting position cannot be read.
  bool parse();
  // Reads the first game's tags into props and leaves in `pgn` the text of
  // its moves.
  bool parseProps();
  // How many games the file read last holds (the first is the one read).
  int gameCount() const { return _games; }

  // Single moves (MoveNotation does the work). The ones given the position
  // check the move with the rules and make it there on success.
  static std::string ChineseToWXF(const std::string& chinese);
  static std::string WXFToICCS(SimplePosition::PositionStruct& position, const std::string& wxf);
  static std::string ICCSToWXF(SimplePosition::PositionStruct& position, const std::string& iccs);

  // Whole-record conversions, each from the root. The ones that need the
  // position check every move with the rules; a failure stops the walk at
  // the failing step, whose move becomes empty.
  bool convertChineseToWXF();
  bool convertWXFToICCS();
  bool convertICCSToInner();
  bool convertInnerToICCS();
  bool convertICCSToWXF();
  bool convertWXFToChinese();
  // The walks below the current step, with the position standing there.
  bool doConvertWXFToICCS(SimplePosition::PositionStruct& position);
  bool doConvertICCSToWXF(SimplePosition::PositionStruct& position);
  void doConvertWXFToChinese(int side);

  // The text the reader works on and what it found.
  std::string fen;
  std::string pgn;
  std::map<std::string, std::string> props;

 private:
  // Reads the tokens of [begin, end) into the record after the current
  // step; a variation is read by a nested call (at most MAX_VARIATION_DEPTH
  // deep) whose first step becomes an alternative to `anchor`, the move
  // before the variation (null for the main line).
  // `plies` counts the moves from the start to where the line begins,
  // for the number of a move a stop leaves unread; altTail is the caller's
  // hint for linking the first step after anchor's siblings.
  struct ParseState;
  void parseMoves(ParseState& state, size_t begin, size_t end, XQNode* anchor, int plies, bool mainLine,
                  XQNode** altTail);
  XQNode* nearestMoveAbove(ParseState& state, XQNode* step);
  // Notes a cut when [from, to) holds moves the reading passes over.
  void tellUnread(ParseState& state, size_t from, size_t to, size_t end, int plies, bool mainLine);
  // The moves of the record as read, converted to the inner form by
  // playing them; a move that fails is dropped with what follows it.
  void readMovesWithPosition();
  // Converts every move below the current step with the position before
  // it; the first that fails stops the walk there, its move emptied.
  bool convertOrStop(SimplePosition::PositionStruct& position, const MoveConvert& convert);
  // The tags and moves of this record (moves already in Chinese), as UTF-8;
  // empty when it cannot be written so that it reads back.
  std::string toPGN();
  // False when the variations nest deeper than the reader reads back.
  bool convertMovesToPGN(std::ostream& out, int number, int side);

  // Text of the first step a walk could not convert, for the error message.
  std::string _failedMove;
  int _games = 0;
};
