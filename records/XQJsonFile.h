#pragma once

#include <rapidjson/fwd.h>

#include <ostream>
#include <string>
#include <unordered_map>
#include <vector>

#include "records/XQFile.h"

// The system's own chessbook text, one JSON object:
//
//   {"SubTitle": title, "fen": start FEN,
//    "move": {"movelist": [item, ...], "submovelist": {"0": [item, ...], ...}}}
//
// An item is one step: "src" and "dst" (origin and destination square, such
// as "h2" and "e2"; both absent for a step that only carries a comment),
// "comment" when it has one, and on a first child with further
// alternatives "sub": the names, in "submovelist", of the lines that begin
// with each further alternative. Within an array each item follows the one
// before it; the first item of "movelist" is the first move of the game.
//
// Lines are named "0", "1", ... in the order they are finished: a line with
// alternatives of its own is numbered after them.
//
// Squares are read in two forms: letter and digit as written ("h2"), or two
// digits XY (file X from 0, row Y counted from black's back rank) as older
// records of the content databases store them.
class XQJsonFile : public XQFile {
 public:
  static constexpr size_t MAX_TEXT_BYTES = 8 * 1024 * 1024;

  XQJsonFile() = default;
  ~XQJsonFile() override = default;

  // Reads the JSON text itself. A text that is not a chessbook (bad JSON,
  // wrong member types, a "fen" the position reader refuses, squares in
  // neither form, too large) is refused as a whole: false, getError() says
  // why, and the record keeps nothing of it. Every move is played from the
  // starting position (the standard opening when "fen" is empty): one the
  // rules refuse ends its line, its alternatives stay, and cutAtMove()
  // says where.
  bool load(const std::string& text) override;
  std::string save() override;
  // The JSON text of any record, written from its tree as it stands (no
  // copy is made), and the same text streamed out: a large record costs
  // its tree and the text, or only its tree.
  static std::string textOf(XQFile& record);
  static bool write(XQFile& record, std::ostream& out);

 private:
  struct ReadFrame;
  struct ReadState;

  // Builds the steps of the line at the top of the state's stack one item at
  // a time; every "sub" line met is pushed and built before the item's next
  // sibling line, as a recursive reading would. False on a malformed item.
  bool handleMoveList(ReadState& state);
  bool readItem(const rapidjson::Value& item, XQNode* node, std::string* error);
};
