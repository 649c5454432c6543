/*
 * Keeps a tree of chess steps with a cursor in it, and does the editing, walking, copying and
 * replaying that the formats share. Children form a list through nextAlt and prevAlt, starting at
 * firstChild, while selectedChild marks the one nextStep() follows; methods that link or drop a
 * step have to keep these and parent in agreement. The root is its own parent, which ends the
 * upward walks. walkMoves() replays the tree on a position and drops refused steps, and noteCut()
 * remembers one place where reading stopped.
 */
#include "records/XQFile.h"

#include <sstream>
#include <utility>

#include "game/model/Fen.h"
#include "game/model/PositionStruct.h"
#include "platform/FileUtils.h"

bool XQFile::load(const std::string&) { return false; }

std::string XQFile::save() { return std::string(); }

XQHeader& XQFile::getHeader() { return data.header; }

std::string XQFile::getInitFen() { return data.header.texts[XQHeader::FEN]; }

void XQFile::reset() { current = data.root; }

// The new node goes in front, so it becomes the main continuation: with A and B already here,
// adding N gives N, A, B.
void XQFile::addStep(XQNode* node) {
  if (node == nullptr) return;
  XQNode* displaced = current->firstChild;
  node->parent = current;
  node->prevAlt = nullptr;
  if (displaced != nullptr) {
    // Keep the steps already here reachable: they become the new node's
    // alternatives, in their order.
    XQNode* last = node;
    while (last->nextAlt != nullptr) last = last->nextAlt;
    last->nextAlt = displaced;
    displaced->prevAlt = last;
  }
  current->firstChild = node;
  current->selectedChild = node;
  current = node;
}

bool XQFile::owns(const XQNode* node) const {
  // Walk up to a root (a node that is its own parent); the tree has no
  // cycles, so this ends within the depth of the node.
  const XQNode* n = node;
  while (n != nullptr && n->parent != n) n = n->parent;
  // A detached node leads to null and a node of another record to that record's root, so neither
  // matches.
  return n == data.root;
}

bool XQFile::delStep(XQNode* node) {
  if (node == nullptr || node == data.root || !owns(node)) return false;
  XQNode* parent = node->parent;
  // Done while the parent links are intact: a cursor on the step or below it would otherwise point
  // at freed memory.
  for (XQNode* n = current; n != data.root; n = n->parent) {
    if (n == node) {
      current = parent;
      break;
    }
  }
  dropStep(node);
  return true;
}

void XQFile::dropStep(XQNode* node) {
  XQNode* parent = node->parent;
  if (parent->firstChild == node) parent->firstChild = node->nextAlt;
  // Falls back to the previous alternative, then to the next, and to null when the step was the
  // only child.
  if (parent->selectedChild == node) parent->selectedChild = node->prevAlt != nullptr ? node->prevAlt : node->nextAlt;
  if (node->prevAlt != nullptr) node->prevAlt->nextAlt = node->nextAlt;
  if (node->nextAlt != nullptr) node->nextAlt->prevAlt = node->prevAlt;
  // nextAlt has to be cleared before the deletion, because deleteXQNode() follows it and would
  // free the alternatives that stay.
  node->parent = node->prevAlt = node->nextAlt = nullptr;
  // The hint may be this step or one below it, and appendChild() reads its parent, so it must not
  // outlive them.
  _lastLinked = nullptr;
  XQData::deleteXQNode(node);
}

void XQFile::appendChild(XQNode* parent, XQNode* node, XQNode** tail) {
  XQNode* last = nullptr;
  for (XQNode* hint : {tail != nullptr ? *tail : nullptr, _lastLinked}) {
    if (hint != nullptr && hint != node && hint->parent == parent) {
      last = hint;
      break;
    }
  }
  // Without a usable hint the walk starts at the first child. It runs on even from a hint, since
  // the list may have grown after that node.
  if (last == nullptr) last = parent->firstChild;
  while (last != nullptr && last->nextAlt != nullptr) last = last->nextAlt;
  node->parent = parent;
  node->nextAlt = nullptr;
  node->prevAlt = last;
  if (last == nullptr) {
    parent->firstChild = parent->selectedChild = node;
  } else {
    last->nextAlt = node;
  }
  if (tail != nullptr) *tail = node;
  _lastLinked = node;
}

// A noted move of 0 means no cut yet. A variation cut at 12 gives way to a main-line cut at 30,
// and that to a main-line cut at 8; after this, one at 9 or in a variation changes nothing.
bool XQFile::keepsCut(int move, bool mainLine) const {
  if (_cutMove == 0) return true;
  if (_cutMain) return mainLine && move < _cutMove;
  return mainLine;
}

void XQFile::noteCut(int move, const std::string& reason, bool mainLine) {
  if (!keepsCut(move, mainLine)) return;
  _cutMove = move;
  _cutMain = mainLine;
  _cutReason = reason;
}

// Each frame is a step on the path to the current position and holds the child to try next.
// Entering a step makes its move and popping its frame undoes it, so every alternative starts from
// its parent's position.
bool XQFile::walkMoves(SimplePosition::PositionStruct& position, const MoveConvert& convert, const MoveRefused& refused,
                       bool selectVisited) {
  const int startSide = position.side;
  struct Frame {
    XQNode* at;
    XQNode* next;
    bool made;  // entering `at` made a move in the position
    bool main;  // `at` is on the main line
    int plies;  // moves made from the start up to `at`
  };
  std::vector<Frame> frames{{current, current->firstChild, false, current == data.root, 0}};
  while (!frames.empty()) {
    Frame& frame = frames.back();
    XQNode* child = frame.next;
    if (child == nullptr) {
      if (frame.made) position.UndoMakeMove();
      frames.pop_back();
      continue;
    }
    // Read now, because the child may be dropped and freed below.
    frame.next = child->nextAlt;
    if (selectVisited) frame.at->selectedChild = child;
    const bool main = frame.main && child == frame.at->firstChild;
    int plies = frame.plies;
    bool made = false;
    // A step without a move gets a frame too, but adds no ply and has nothing to undo; its
    // children are played from the same position.
    if (!child->move.empty()) {
      std::string converted = convert(position, child->move);
      if (converted.empty()) {
        if (!refused(child, (plies + startSide) / 2 + 1, main)) return false;
        dropStep(child);
        continue;
      }
      child->move = std::move(converted);
      made = true;
      ++plies;
    }
    frames.push_back({child, child->firstChild, made, main, plies});
  }
  reset();
  return true;
}

void XQFile::keepPlayableMoves() {
  SimplePosition::PositionStruct position;
  const std::string fen = getInitFen();
  // When the position cannot be set up the walk still runs and refuses every move, so only steps
  // without a move can remain.
  const bool placed = position.FromFen(fen.empty() ? std::string(Fen::START) : fen);
  reset();
  walkMoves(
      position,
      [placed](SimplePosition::PositionStruct& p, const std::string& move) {
        const int mv = SimplePosition::PositionStruct::toArrayMv(move.c_str());
        // MakeMove() comes last, so a move refused by an earlier test never touches the position.
        // The empty string is the refusal walkMoves() looks for.
        if (!placed || move.size() != 4 || mv == 0 || !p.LegalMove(mv) || !p.MakeMove(mv)) return std::string();
        return move;
      },
      [this, placed](XQNode* step, int number, bool main) {
        noteCut(number,
                placed ? "the move \"" + step->move + "\" cannot be played" : "the starting position cannot be set up",
                main);
        return true;
      },
      false);
}

void XQFile::addAltStep(XQNode* node) {
  if (node == nullptr) return;
  if (current == data.root) {
    addStep(node);
    return;
  }
  // The root was handled above, so current->parent is a true parent here and not the node itself.
  appendChild(current->parent, node);
}

void XQFile::setCurStep(XQNode* node) {
  if (node != nullptr) current = node;
}

void XQFile::setCurAlt(XQNode* node) {
  if (node == nullptr) return;
  current = node;
  // The root is its own parent; selecting it as its own child would make nextStep() return it
  // again and again.
  if (node->parent != nullptr && node->parent != node) node->parent->selectedChild = node;
}

XQNode* XQFile::curStep() { return current == data.root ? nullptr : current; }

XQNode* XQFile::nextStep() {
  XQNode* next = current->selectedChild;
  if (next != nullptr) current = next;
  return next;
}

XQNode* XQFile::prevStep() {
  // At the root this stays put, since the root's parent is itself.
  current = current->parent;
  return current == data.root ? nullptr : current;
}

std::vector<XQNode*> XQFile::getNextAlts() {
  std::vector<XQNode*> children;
  for (XQNode* c = current->firstChild; c != nullptr; c = c->nextAlt) children.push_back(c);
  return children;
}

void XQFile::selectNextAlt(XQNode* node) {
  if (node == nullptr) return;
  for (XQNode* c = current->firstChild; c != nullptr; c = c->nextAlt) {
    if (c == node) {
      current->selectedChild = node;
      return;
    }
  }
}

// The cursor serves as the stack: the walk goes down through firstChild, and back up through
// parent to reach the next alternative.
void XQFile::doEnumerate(const NodeFunction& fn) {
  XQNode* const start = current;
  XQNode* child = start->firstChild;
  for (;;) {
    if (child != nullptr) {
      current->selectedChild = child;
      current = child;
      // The cursor is already on the step, so fn can use curStep(), but it must leave the cursor
      // there and the step undeleted, as both are used right after. Its result is ignored, and
      // children it adds below the step are visited too.
      fn(child);
      child = child->firstChild;
      continue;
    }
    if (current == start) return;
    XQNode* done = current;
    current = done->parent;
    child = done->nextAlt;
  }
}

void XQFile::enumerateNodes(const NodeFunction& fn) {
  reset();
  doEnumerate(fn);
}

void XQFile::doDump(std::ostream& out, int depth) {
  XQNode* const start = current;
  int d = depth;
  XQNode* child = start->firstChild;
  for (;;) {
    if (child != nullptr) {
      current->selectedChild = child;
      current = child;
      // A depth below zero prints no indent; cast to size_t it would become a huge count.
      out << std::string(d > 0 ? static_cast<size_t>(d) : 0, ' ') << '<' << child->move << ">\n";
      ++d;
      child = child->firstChild;
      continue;
    }
    if (current == start) return;
    XQNode* done = current;
    current = done->parent;
    --d;
    child = done->nextAlt;
  }
}

std::string XQFile::dump() {
  XQNode* noted = curStep();
  reset();
  std::ostringstream out;
  out << "FEN: " << data.header.texts[XQHeader::FEN] << "\n";
  doDump(out, 0);
  // When the cursor was at the root, noted is null and this does nothing; doDump() has then
  // already ended at the root.
  setCurStep(noted);
  return out.str();
}

bool XQFile::doCopyFrom(XQFile* source) {
  // One pass over the source subtree, linking each copy after the copy of
  // its previous sibling; no walk along a sibling chain, so a step with any
  // number of alternatives copies in time linear in the tree. Both records
  // end with every copied step's last child selected, as a cursor walk
  // would leave them, and both cursors where they were.
  struct Frame {
    XQNode* next;  // source child still to copy
    XQNode* into;  // its parent's copy
    XQNode* last;  // the copy linked last under `into`
  };
  std::vector<Frame> frames{{source->current->firstChild, current, nullptr}};
  if (current->firstChild != nullptr) {
    // Children already here stay first, as addStep and addAltStep would keep them.
    XQNode* last = current->firstChild;
    while (last->nextAlt != nullptr) last = last->nextAlt;
    frames.back().last = last;
  }
  while (!frames.empty()) {
    Frame& frame = frames.back();
    XQNode* from = frame.next;
    if (from == nullptr) {
      frames.pop_back();
      continue;
    }
    frame.next = from->nextAlt;
    from->parent->selectedChild = from;
    auto* copy = new XQNode(from->move, from->comment);
    copy->parent = frame.into;
    copy->prevAlt = frame.last;
    if (frame.last == nullptr) {
      frame.into->firstChild = copy;
    } else {
      frame.last->nextAlt = copy;
    }
    frame.into->selectedChild = copy;
    frame.last = copy;
    // Pushing may move the vector's storage, so `frame` must not be used after this line.
    frames.push_back({from->firstChild, copy, nullptr});
  }
  _lastLinked = nullptr;
  return true;
}

bool XQFile::copyFrom(XQFile* source) {
  if (source == nullptr || source == this) return false;
  XQNode* noted = source->curStep();
  source->reset();
  reset();
  // Only the header and the tree are taken over; a cut noted in the source is not passed on.
  data.header = source->data.header;
  const bool copied = doCopyFrom(source);
  // Needed for a source cursor that stood at the root: noted is then null, and setCurStep()
  // ignores it.
  source->reset();
  source->setCurStep(noted);
  return copied;
}

std::vector<XQNode*> XQFile::mainLine() const {
  std::vector<XQNode*> line;
  for (XQNode* n = data.root->firstChild; n != nullptr; n = n->firstChild) line.push_back(n);
  return line;
}

void XQFile::clear() {
  // The root is a member of data and stays. Its links must be nulled afterwards, or the destructor
  // would free the same nodes again.
  XQData::deleteXQNode(data.rootNode.firstChild);
  data.rootNode.firstChild = data.rootNode.selectedChild = nullptr;
  data.header = XQHeader();
  current = data.root;
  _lastLinked = nullptr;
  _cutMove = 0;
  _cutMain = false;
  _cutReason.clear();
}

bool XQFile::fail(const std::string& error, LoadError kind) {
  _error = error;
  _errorKind = kind;
  return false;
}

// clear() also forgets a noted cut, so a failed load leaves only its error.
bool XQFile::failLoad(const std::string& error, LoadError kind) {
  clear();
  return fail(error, kind);
}

XQFile::LoadError XQFile::noDataKind(const std::string& path) {
  platform::FileUtils* files = platform::FileUtils::getInstance();
  // A file must exist to count as empty; a missing one, or one that has a size but gave no data,
  // is unreadable.
  return files->isFileExist(path) && files->getFileSize(path) == 0 ? LoadError::EMPTY : LoadError::UNREADABLE;
}

std::string XQFile::noDataText(const std::string& path) {
  return noDataKind(path) == LoadError::EMPTY ? "the file is empty" : "cannot read the file " + path;
}

bool XQFile::failNoData(const std::string& path) { return failLoad(noDataText(path), noDataKind(path)); }
