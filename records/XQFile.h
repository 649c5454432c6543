#pragma once

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "records/XQData.h"

namespace SimplePosition {
struct PositionStruct;
}

// A chessbook record: header texts, a tree of steps and a cursor, the
// current step. The formats derive from it (XQJsonFile, XQPgnFile read and
// write; XQFFile only reads); converting between formats copies one record
// into a new record of the other class (copyFrom).
//
// Records are plain objects, made with new and deleted by their users, and
// used on the main thread only.
//
// Every walk here is iterative: a hostile file can make a line or a nesting
// of alternatives as long as it likes without overflowing the stack.
class XQFile {
 public:
  using NodeFunction = std::function<bool(XQNode*)>;

  XQFile() = default;
  XQFile(const XQFile&) = delete;
  XQFile& operator=(const XQFile&) = delete;

  // Fills the record from its input (a file path, or the text itself for
  // JSON). Loads are for new records. False with getError() set when the
  // input cannot be read; the record then keeps nothing of it (a new record
  // stays empty). The base reads nothing.
  virtual bool load(const std::string& input);
  // The record in the subclass's format; empty for the base and for
  // formats without a writer, and when the record cannot be written.
  virtual std::string save();
  virtual XQHeader& getHeader();
  virtual std::string getInitFen();
  // Current step = the root.
  virtual void reset();
  // Appends a node after the current step and makes it current and
  // selected. A current step that already has children keeps them: they
  // follow the new node as its alternatives. Null changes nothing.
  virtual void addStep(XQNode* node);
  // Deletes a step and everything after it. Refuses (false) null, the root
  // and nodes that are not in this record. When the current step is inside
  // the deleted part, the deleted step's parent becomes current.
  virtual bool delStep(XQNode* node);
  // At the root, addStep; otherwise appends the node as the last
  // alternative of the current step without moving the cursor.
  virtual void addAltStep(XQNode* node);
  virtual void setCurStep(XQNode* node);
  // The node becomes current and its parent's selected child.
  virtual void setCurAlt(XQNode* node);
  // The current step, null at the root.
  virtual XQNode* curStep();
  // Moves to the selected child and returns it; null (and no move) when none.
  virtual XQNode* nextStep();
  // Moves to the parent and returns it; null when that is the root.
  virtual XQNode* prevStep();
  virtual std::vector<XQNode*> getNextAlts();
  // Selects a child of the current step; any other node changes nothing.
  virtual void selectNextAlt(XQNode* node);
  // Visits the subtree below the current step, depth first, each step before
  // its children and a step's subtree before its next alternative. Each
  // visited step ends with its last child selected; the cursor ends where
  // it started.
  virtual void doEnumerate(const NodeFunction& fn);
  // reset, then doEnumerate; ends at the root.
  virtual void enumerateNodes(const NodeFunction& fn);
  // The moves below the current step, one "<move>" a line, indented one
  // blank per step of depth.
  virtual void doDump(std::ostream& out, int depth);
  // "FEN: " and the starting FEN, then doDump from the root; the cursor is
  // put back.
  virtual std::string dump();
  // Copies the source's subtree below its current step under this record's
  // current step.
  virtual bool doCopyFrom(XQFile* source);
  // Copies the source's header and tree into this (new) record. False for
  // null or the record itself. The source gets its cursor back.
  virtual bool copyFrom(XQFile* source);
  virtual ~XQFile() = default;

  // What a failed load met, so that a caller can say it in the player's
  // language; NONE after a successful load.
  enum class LoadError {
    NONE,
    UNREADABLE,         // no such file, or it cannot be read
    EMPTY,              // the file holds no byte
    TOO_LARGE,          // beyond the reader's limit
    NOT_TEXT,           // a text format in no encoding the reader knows
    NOT_CHINESE_CHESS,  // a PGN game whose GAME tag does not name Chinese chess
    BAD_POSITION,       // the starting position cannot be read
    NOT_XQF,            // no XQF signature
    HEADER_CUT,         // an XQF file that ends inside its header
    MALFORMED,          // a text that is not a chessbook of the format
  };

  // Why the last load failed; empty after a successful one.
  const std::string& getError() const { return _error; }
  LoadError getErrorKind() const { return _errorKind; }
  // Why a file gave no data: empty, or unreadable (the message and kind a
  // reader fails with).
  static LoadError noDataKind(const std::string& path);
  static std::string noDataText(const std::string& path);
  // A reader that kept only part of its input (a move it could not play, a
  // file cut short) loads what it kept and says where it stopped: the
  // number of the first move it did not keep, as a game record numbers
  // moves (1 for red's first and black's reply), or 0 when it kept
  // everything; and why, naming the move as the input wrote it.
  int cutAtMove() const { return _cutMove; }
  const std::string& cutReason() const { return _cutReason; }

  // The root's first child (the first step of the main line), or null.
  const XQNode* firstStep() const { return data.root->firstChild; }
  // Nodes of the main line (first children from the root), in order.
  std::vector<XQNode*> mainLine() const;

 protected:
  // Deletes the tree and clears the header; the cursor goes to the root.
  void clear();
  // Records why a load failed and returns false, for `return fail(...)`.
  bool fail(const std::string& error, LoadError kind = LoadError::MALFORMED);
  // The same after clearing the record, for readers that built a part.
  bool failLoad(const std::string& error, LoadError kind);
  // Fails for a path that gave no data.
  bool failNoData(const std::string& path);
  void clearError() {
    _error.clear();
    _errorKind = LoadError::NONE;
  }
  // Whether the node is reachable from this record's root.
  bool owns(const XQNode* node) const;
  // Links the node after the last child of parent (as the first and
  // selected child when there is none). The walk to the last child starts
  // from a hint that is a child of parent: *tail when given (the caller's
  // own, which appends to one parent between appends to others), else the
  // node linked last; so a reader appending alternatives one by one pays
  // for each once. *tail becomes the node.
  void appendChild(XQNode* parent, XQNode* node, XQNode** tail = nullptr);
  // Unlinks a step and deletes it with its subtree, without the ownership
  // walk of delStep: for readers dropping a step they just built.
  void dropStep(XQNode* node);
  // Notes where a reader stopped keeping its input. A cut on the main line
  // wins over one in a variation, and the earliest on the main line over a
  // later one; otherwise the first noted stays.
  void noteCut(int move, const std::string& reason, bool mainLine);
  // Whether noteCut with these would change the cut noted.
  bool keepsCut(int move, bool mainLine) const;

  // What a walk makes of one move, given the position before it: its new
  // text with the move made in the position, or empty when it cannot be
  // made.
  using MoveConvert = std::function<std::string(SimplePosition::PositionStruct&, const std::string&)>;
  // Told of a step whose move failed, with the number of that move (as a
  // game record numbers moves) and whether it is on the main line: true
  // drops the step with its subtree and the walk goes on; false stops it.
  using MoveRefused = std::function<bool(XQNode* step, int moveNumber, bool mainLine)>;
  // Walks the tree below the current step, depth first, with the position
  // standing at each step: every move is replaced by its conversion; a
  // step without a move makes none. With selectVisited each visited step
  // ends with its last child selected, as a cursor walk leaves it; without,
  // the selection stays (but for a dropped selected step). False when
  // `refused` stopped it (the cursor is left where the refusing callback
  // put it); otherwise the record ends at the root.
  bool walkMoves(SimplePosition::PositionStruct& position, const MoveConvert& convert, const MoveRefused& refused,
                 bool selectVisited = true);
  // For readers of moves in the inner form: plays the whole tree from the
  // starting position (the standard opening when there is none). A move the
  // rules refuse ends its line there: it and what follows it are dropped,
  // its alternatives stay, and the cut is noted. The selection stays.
  void keepPlayableMoves();

  XQData data;
  XQNode* current = data.root;

 private:
  std::string _error;
  LoadError _errorKind = LoadError::NONE;
  int _cutMove = 0;
  bool _cutMain = false;
  std::string _cutReason;
  // The node appendChild linked last; only a hint, checked before use
  // (and forgotten whenever a step is deleted).
  XQNode* _lastLinked = nullptr;
};
