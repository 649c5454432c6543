#include "records/XQPgnFile.h"

#include <deque>
#include <iomanip>
#include <iostream>
#include <sstream>
#include <unordered_map>
#include <vector>

#include "game/model/Fen.h"
#include "game/model/PositionStruct.h"
#include "platform/FileUtils.h"
#include "platform/TextEncoding.h"
#include "records/MoveNotation.h"
#include "records/PgnScanner.h"
#include "services/Utils.h"

namespace {

const char* const kLineEnd = "\r\n";
// The failed "move" of a conversion that could not set up its position.
const char* const kNoStart = "(the starting position)";

bool isInnerMove(const std::string& move) {
  float squares[4];
  return move.size() == 4 && Utils::moveCoordinates(move, squares);
}

// A record's starting position; a record without one starts from the
// standard opening, as a PGN file without a FEN tag does.
std::string startFenOf(XQFile& record) {
  const std::string fen = record.getInitFen();
  return fen.empty() ? std::string(Fen::START) : fen;
}

// Comments are written between braces, so theirs become full-width ones.
// One pass: a comment of braces only costs its length.
std::string commentText(const std::string& comment) {
  std::string text;
  text.reserve(comment.size());
  for (char c : comment) {
    if (c == '{') {
      text += "\xEF\xBD\x9B";
    } else if (c == '}') {
      text += "\xEF\xBD\x9D";
    } else {
      text += c;
    }
  }
  return text;
}

std::string propOf(const std::map<std::string, std::string>& props, const char* name) {
  auto it = props.find(name);
  return it == props.end() ? std::string() : it->second;
}

}  // namespace

struct XQPgnFile::ParseState {
  const PgnScanner& scanner;
  bool star;      // "*" is a result token
  int startSide;  // the side to move at the start, for move numbers
  // Comment steps already walked over -> the nearest move at or above them
  // (the root when none), so no step is walked over twice.
  std::unordered_map<const XQNode*, XQNode*> nearestMove;
};

bool XQPgnFile::load(const std::string& path) {
  clearError();
  platform::DataBlock block = platform::FileUtils::getInstance()->getDataFromFile(path);
  if (block.isNull()) return failNoData(path);
  if (block.getSize() > MAX_FILE_BYTES) return failLoad("the file is too large for a chessbook", LoadError::TOO_LARGE);
  std::string bytes(reinterpret_cast<const char*>(block.getBytes()), block.getSize());
  const size_t nul = bytes.find('\0');
  if (nul != std::string::npos) bytes.resize(nul);
  // Editors put a UTF-8 byte order mark in front of text in any encoding:
  // it says nothing about the bytes after it.
  static const std::string kByteOrderMark = "\xEF\xBB\xBF";
  if (bytes.compare(0, kByteOrderMark.size(), kByteOrderMark) == 0) bytes.erase(0, kByteOrderMark.size());
  if (platform::TextEncoding::isValidUtf8(bytes)) {
    pgn = bytes;
  } else if (!Utils::convertGBKToUTF8(bytes, pgn)) {
    return failLoad("the file is neither UTF-8 nor GB18030 text", LoadError::NOT_TEXT);
  }
  return parse();
}

bool XQPgnFile::parseProps() {
  const size_t movesBegin = PgnScanner::readTags(pgn, &props);
  const size_t movesEnd = PgnScanner::gameEnd(pgn, movesBegin);
  pgn = pgn.substr(movesBegin, movesEnd - movesBegin);
  if (propOf(props, "FEN").empty()) props["FEN"] = Fen::START;
  if (props.find("FORMAT") == props.end()) props["FORMAT"] = "Chinese";
  return true;
}

bool XQPgnFile::parse() {
  _games = PgnScanner::countGames(pgn);
  parseProps();
  const std::string game = propOf(props, "GAME");
  if (game.find("Chinese Chess") == std::string::npos)
    return failLoad("not a Chinese chess game: the GAME tag lacks \"Chinese Chess\"", LoadError::NOT_CHINESE_CHESS);
  fen = propOf(props, "FEN");
  reset();
  XQHeader& header = data.header;
  header.texts[XQHeader::TITLE] = game;
  header.texts[XQHeader::EVENT] = propOf(props, "EVENT");
  header.texts[XQHeader::RESULT] = propOf(props, "RESULT");
  header.texts[XQHeader::FEN] = fen;
  const std::string format = propOf(props, "FORMAT");
  header.format = format.find("ICCS") != std::string::npos  ? FORMAT_ICCS
                  : format.find("WXF") != std::string::npos ? FORMAT_WXF
                                                            : FORMAT_CHINESE;
  if (!SimplePosition::PositionStruct().FromFen(fen))
    return failLoad("the FEN tag does not hold a position", LoadError::BAD_POSITION);

  const PgnScanner scanner(pgn);
  ParseState state{scanner, propOf(props, "RESULT").find('*') != std::string::npos, Fen::read(fen).position.side, {}};
  parseMoves(state, 0, pgn.size(), nullptr, 0, true, nullptr);
  readMovesWithPosition();
  return true;
}

void XQPgnFile::readMovesWithPosition() {
  SimplePosition::PositionStruct position;
  position.FromFen(startFenOf(*this));
  reset();
  const int format = data.header.format;
  auto toIccs = [format](SimplePosition::PositionStruct& p, const std::string& written) {
    if (format == FORMAT_ICCS) {
      std::string iccs = written;
      if (iccs.size() == 4) iccs = MoveNotation::innerToICCS(iccs);
      for (char& c : iccs) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
      // Taken through WXF so the move is checked and made as any other.
      return ICCSToWXF(p, iccs).empty() ? std::string() : iccs;
    }
    return WXFToICCS(p, format == FORMAT_CHINESE ? ChineseToWXF(written) : written);
  };
  auto convert = [&](SimplePosition::PositionStruct& p, const std::string& written) {
    const std::string iccs = toIccs(p, written);
    return iccs.empty() ? iccs : MoveNotation::iccsToInner(iccs);
  };
  // A text that is no move of the notation was never read as a move; one
  // that is could not be played.
  auto readable = [format](const std::string& written) {
    if (format == FORMAT_ICCS) return MoveNotation::isICCS(written);
    return format == FORMAT_WXF ? MoveNotation::isWXF(written) : MoveNotation::isChinese(written);
  };
  walkMoves(position, convert, [&](XQNode* step, int number, bool main) {
    const std::string& written = step->move;
    noteCut(number, "the move \"" + written + "\" " + (readable(written) ? "cannot be played" : "could not be read"),
            main);
    return true;
  });
  if (cutAtMove() != 0) std::cout << "ERROR: " << cutReason() << std::endl;
}

XQNode* XQPgnFile::nearestMoveAbove(ParseState& state, XQNode* step) {
  std::vector<const XQNode*> walked;
  XQNode* n = step;
  while (n != data.root && n->move.empty()) {
    auto known = state.nearestMove.find(n);
    if (known != state.nearestMove.end()) {
      n = known->second;
      break;
    }
    walked.push_back(n);
    n = n->parent;
  }
  for (const XQNode* w : walked) state.nearestMove[w] = n;
  return n;
}

void XQPgnFile::tellUnread(ParseState& state, size_t from, size_t to, size_t end, int plies, bool mainLine) {
  const int number = (plies + state.startSide) / 2 + 1;
  if (!keepsCut(number, mainLine) || !state.scanner.holdsMove(from, to)) return;
  noteCut(number, state.scanner.whyUnread(from, end), mainLine);
}

void XQPgnFile::parseMoves(ParseState& state, size_t begin, size_t end, XQNode* anchor, int plies, bool mainLine,
                           XQNode** altTail) {
  const PgnScanner& scanner = state.scanner;
  XQNode* const noted = current;
  bool first = anchor != nullptr;
  // The move a variation met here is an alternative to: the last move of
  // this line, not a comment step after it; null until this line has one.
  XQNode* lastMove = nullptr;
  int lastMovePlies = 0;
  int linePlies = plies;   // moves from the start to the end of the line as read
  int movesLeft = 0;       // moves the last number may still introduce
  XQNode* tail = nullptr;  // the alternative this line's variations linked last
  size_t pos = begin;
  std::string text;
  size_t innerBegin = 0;
  size_t innerEnd = 0;
  auto add = [&](XQNode* node) {
    if (!first) {
      addStep(node);
      return;
    }
    first = false;
    // Before the first move: an alternative first move, after those
    // already there, so that the moves that follow stay the main line.
    appendChild(anchor->parent, node, altTail);
    setCurAlt(node);
  };
  for (;;) {
    bool blackOnly = false;
    const size_t at = pos;
    if (scanner.comment(&pos, end, &text)) {
      if (text.empty()) continue;
      add(new XQNode(std::string(), text));
    } else if (scanner.result(&pos, end, state.star)) {
      break;
    } else if (scanner.number(&pos, end, &blackOnly)) {
      movesLeft = blackOnly ? 1 : 2;
    } else if (movesLeft > 0 && scanner.move(&pos, end, &text)) {
      auto* node = new XQNode(text, std::string());
      add(node);
      lastMove = node;
      lastMovePlies = ++linePlies;
      --movesLeft;
    } else if (scanner.variation(&pos, end, &innerBegin, &innerEnd)) {
      // Text before the group is passed over: say so when it held moves.
      tellUnread(state, at, innerBegin - 1, end, linePlies, mainLine);
      if (innerBegin >= innerEnd) continue;
      XQNode* target = lastMove;
      int targetPlies = lastMovePlies;
      if (target == nullptr) {
        // Rare: a variation before this line's first move. It belongs to
        // the nearest move above: the anchor itself while this line has no
        // step yet, else the move above the line's start.
        target = nearestMoveAbove(state, current);
        targetPlies = target == data.root ? 0 : target == anchor ? plies + 1 : plies;
      }
      XQNode* const resume = current;
      if (target == data.root) {
        // Before the game's first move: an alternative first move.
        current = data.root;
        parseMoves(state, innerBegin, innerEnd, data.root->firstChild, 0, false, &tail);
      } else {
        current = target;
        parseMoves(state, innerBegin, innerEnd, target, targetPlies - 1, false, &tail);
      }
      current = resume;
    } else {
      tellUnread(state, at, end, end, linePlies, mainLine);
      break;
    }
  }
  current = noted;
}

bool XQPgnFile::convertChineseToWXF() {
  bool ok = true;
  enumerateNodes([&](XQNode* node) {
    if (node->move.empty() || !ok) return true;
    const std::string wxf = MoveNotation::chineseToWXF(node->move);
    if (wxf.size() != 4) {
      std::cout << "ERROR" << std::endl;
      _failedMove = node->move;
      ok = false;
    }
    node->move = wxf;
    return true;
  });
  return ok;
}

std::string XQPgnFile::ChineseToWXF(const std::string& chinese) { return MoveNotation::chineseToWXF(chinese); }

std::string XQPgnFile::WXFToICCS(SimplePosition::PositionStruct& position, const std::string& wxf) {
  return MoveNotation::wxfToICCS(position, wxf);
}

std::string XQPgnFile::ICCSToWXF(SimplePosition::PositionStruct& position, const std::string& iccs) {
  return MoveNotation::iccsToWXF(position, iccs);
}

bool XQPgnFile::convertOrStop(SimplePosition::PositionStruct& position, const MoveConvert& convert) {
  return walkMoves(position, convert, [this](XQNode* step, int, bool) {
    _failedMove = step->move;
    step->move.clear();
    current = step;
    return false;
  });
}

bool XQPgnFile::doConvertWXFToICCS(SimplePosition::PositionStruct& position) {
  return convertOrStop(position, WXFToICCS);
}

bool XQPgnFile::doConvertICCSToWXF(SimplePosition::PositionStruct& position) {
  return convertOrStop(position, ICCSToWXF);
}

bool XQPgnFile::convertWXFToICCS() {
  SimplePosition::PositionStruct position;
  if (!position.FromFen(startFenOf(*this))) {
    _failedMove = kNoStart;
    return false;
  }
  reset();
  return doConvertWXFToICCS(position);
}

bool XQPgnFile::convertICCSToWXF() {
  SimplePosition::PositionStruct position;
  if (!position.FromFen(startFenOf(*this))) {
    _failedMove = kNoStart;
    return false;
  }
  reset();
  return doConvertICCSToWXF(position);
}

bool XQPgnFile::convertICCSToInner() {
  enumerateNodes([](XQNode* node) {
    node->move = MoveNotation::iccsToInner(node->move);
    return true;
  });
  return true;
}

bool XQPgnFile::convertInnerToICCS() {
  enumerateNodes([](XQNode* node) {
    node->move = MoveNotation::innerToICCS(node->move);
    return true;
  });
  return true;
}

bool XQPgnFile::convertWXFToChinese() {
  const int startSide = Fen::read(startFenOf(*this)).position.side;
  reset();
  doConvertWXFToChinese(startSide);
  return true;
}

void XQPgnFile::doConvertWXFToChinese(int side) {
  struct Frame {
    XQNode* next;
    int side;  // the side to move at this level
  };
  std::vector<Frame> frames{{current->firstChild, side}};
  while (!frames.empty()) {
    Frame& frame = frames.back();
    XQNode* child = frame.next;
    if (child == nullptr) {
      frames.pop_back();
      continue;
    }
    frame.next = child->nextAlt;
    child->parent->selectedChild = child;
    int childSide = frame.side;
    if (child->move.size() == 4) {
      child->move = MoveNotation::wxfToChinese(child->move, frame.side);
      childSide = 1 - frame.side;
    }
    frames.push_back({child->firstChild, childSide});
  }
  reset();
}

namespace {

// Fewer bytes than the PGN text of the tree can have in GB18030: every move
// is four characters of two bytes and a blank or line end, every comment
// two thirds of its UTF-8 bytes at least and its braces, every alternative
// its two parentheses with their line ends. Linear, and nothing is copied.
size_t leastPgnBytes(const XQNode* first) {
  size_t bytes = 0;
  std::vector<const XQNode*> pending;
  if (first != nullptr) pending.push_back(first);
  while (!pending.empty()) {
    const XQNode* n = pending.back();
    pending.pop_back();
    if (!n->move.empty()) bytes += 9;
    if (!n->comment.empty()) bytes += 4 + n->comment.size() * 2 / 3;
    if (n->prevAlt != nullptr) bytes += 6;
    if (n->nextAlt != nullptr) pending.push_back(n->nextAlt);
    if (n->firstChild != nullptr) pending.push_back(n->firstChild);
  }
  return bytes;
}

}  // namespace

std::string XQPgnFile::save() { return textOf(*this); }

std::string XQPgnFile::textOf(XQFile& record, std::string* why) {
  std::string ignored;
  std::string& reason = why != nullptr ? *why : ignored;
  reason.clear();
  // Like a nesting the reader does not read, a file larger than it reads
  // is not written: it would share a game nobody can open. A tree whose
  // text must be larger is refused before it is copied.
  const std::string tooLarge = "the game is too large for a chessbook file";
  if (leastPgnBytes(record.firstStep()) > MAX_FILE_BYTES) {
    std::cout << "ERROR: " << tooLarge << std::endl;
    reason = tooLarge;
    return std::string();
  }
  // Written from a copy: the conversions rewrite every move, and the record
  // must stay usable (and unchanged) whether or not writing succeeds.
  XQPgnFile copy;
  copy.copyFrom(&record);
  bool writable = true;
  copy.enumerateNodes([&](XQNode* node) {
    if (writable && !node->move.empty() && !isInnerMove(node->move)) {
      writable = false;
      copy._failedMove = node->move;
    }
    return true;
  });
  copy.convertInnerToICCS();
  if (!writable || !copy.convertICCSToWXF()) {
    std::cout << "ERROR: convertICCSToWXF" << std::endl;
    reason = copy._failedMove == kNoStart
                 ? "the starting position cannot be set up"
                 : "the move \"" + MoveNotation::iccsToInner(copy._failedMove) + "\" cannot be written";
    return std::string();
  }
  copy.convertWXFToChinese();
  std::string text = copy.toPGN();
  if (text.empty()) {
    reason = "variations nest deeper than " + std::to_string(PgnScanner::MAX_VARIATION_DEPTH) + " levels";
    return std::string();
  }
  copy.clear();
  std::string bytes;
  if (!platform::TextEncoding::convert(text, "UTF-8", "GB18030", bytes)) {
    reason = "the text cannot be written in GB18030";
    return std::string();
  }
  // Readers take a file that is valid UTF-8 as UTF-8. GB18030 bytes of
  // some texts are, and would read back as other characters (a brace among
  // them): such a text is written in UTF-8, which reads back as it is.
  if (bytes != text && platform::TextEncoding::isValidUtf8(bytes)) bytes = std::move(text);
  if (bytes.size() > MAX_FILE_BYTES) {
    std::cout << "ERROR: " << tooLarge << std::endl;
    reason = tooLarge;
    return std::string();
  }
  return bytes;
}

bool XQPgnFile::saveToFile(const std::string& path) {
  const std::string bytes = save();
  return !bytes.empty() && platform::FileUtils::getInstance()->writeStringToFile(bytes, path);
}

std::string XQPgnFile::sharePath() { return platform::FileUtils::getInstance()->getWritablePath() + SHARE_FILE_NAME; }

std::string XQPgnFile::toPGN() {
  std::string& result = data.header.texts[XQHeader::RESULT];
  if (result.empty()) result = "*";
  const std::string startFen = startFenOf(*this);
  std::ostringstream out;
  out << "[Game \"Chinese Chess\"]" << kLineEnd;
  out << "[Result \"" << result << "\"]" << kLineEnd;
  out << "[FEN \"" << startFen << "\"]" << kLineEnd;
  reset();
  if (!convertMovesToPGN(out, 1, Fen::read(startFen).position.side)) {
    reset();
    std::cout << "ERROR: variations nest deeper than " << PgnScanner::MAX_VARIATION_DEPTH << " levels" << std::endl;
    return std::string();
  }
  // The closing token must read as a result, or the reader would take it
  // for a move; the tag keeps any other text.
  const bool token = result == "1-0" || result == "0-1" || result == "1/2-1/2" || result == "*";
  out << " " << (token ? result : std::string("*")) << kLineEnd;
  return out.str();
}

bool XQPgnFile::convertMovesToPGN(std::ostream& out, int number, int side) {
  // One frame per line being written: the main line, or a variation that
  // holds one further alternative of a step. A step's alternatives are
  // written one after the other, each in its own parentheses after the
  // step's move, so the nesting of the text is the nesting of the tree.
  struct Frame {
    XQNode* next;
    XQNode* head;  // a variation's first step, whose siblings the frame below writes
    int number;
    int side;
    bool lineStart;
    // The move whose variations are being written, or, when `ending`, the
    // end of a line that had variations pending.
    XQNode* waiting = nullptr;
    bool ending = false;
    // Alternatives still to write as variations after `waiting`.
    std::deque<XQNode*> variations;
    // Comment steps whose alternatives wait for the next move: an
    // alternative written after a comment would be read as one to the move
    // before it, so they are written with the move that follows.
    std::vector<XQNode*> deferred;
    bool moved = false;  // a move of this line has been written
  };
  std::vector<Frame> frames;
  auto pushLine = [&](XQNode* first, int n, int s, bool variation) {
    Frame line;
    line.next = first;
    line.head = variation ? first : nullptr;
    line.number = n;
    line.side = s;
    line.lineStart = true;
    frames.push_back(std::move(line));
  };
  auto closeLine = [&](Frame& f) {
    if (!f.lineStart) out << kLineEnd;
    f.lineStart = true;
  };
  auto writeComment = [&](Frame& f, const XQNode* node) {
    if (node->comment.empty()) return;
    closeLine(f);
    out << "{" << commentText(node->comment) << "}" << kLineEnd;
  };
  auto finishMove = [&](Frame& f, const XQNode* node) {
    if (f.side == 1) ++f.number;
    f.side = 1 - f.side;
    writeComment(f, node);
  };
  auto queueDeferred = [](Frame& f) {
    for (XQNode* comment : f.deferred)
      for (XQNode* a = comment->nextAlt; a != nullptr; a = a->nextAlt) f.variations.push_back(a);
    f.deferred.clear();
  };
  // Starts the next queued variation; false when the text would nest
  // deeper than the reader reads back.
  auto startVariation = [&](Frame& f) {
    XQNode* first = f.variations.front();
    f.variations.pop_front();
    out << "(" << kLineEnd;
    pushLine(first, f.number, f.side, true);  // invalidates f
    return frames.size() <= static_cast<size_t>(PgnScanner::MAX_VARIATION_DEPTH) + 1;
  };

  pushLine(current->firstChild, number, side, false);
  while (!frames.empty()) {
    Frame& f = frames.back();
    if (f.waiting != nullptr || f.ending) {
      out << ")" << kLineEnd;
      if (!f.variations.empty()) {
        if (!startVariation(f)) return false;
        continue;
      }
      if (f.ending) {
        frames.pop_back();
        continue;
      }
      XQNode* node = f.waiting;
      f.waiting = nullptr;
      finishMove(f, node);
      continue;
    }
    XQNode* node = f.next;
    if (node == nullptr) {
      if (!f.deferred.empty() && (f.moved || frames.size() > 1)) {
        // The line ends in a comment step with alternatives. Written after
        // the line they would read as alternatives to the move above the
        // comment, a move too early (only at the start of the game is that
        // the same place); so the first continues the line (from the same
        // position: a comment makes no move) and the others follow it as
        // its variations.
        XQNode* comment = f.deferred.front();
        f.deferred.erase(f.deferred.begin());
        f.next = comment->nextAlt;
        continue;
      }
      queueDeferred(f);
      if (f.variations.empty()) {
        frames.pop_back();
        continue;
      }
      closeLine(f);
      f.ending = true;
      if (!startVariation(f)) return false;
      continue;
    }
    f.next = node->firstChild;
    const bool hasSiblings = node != f.head && node->nextAlt != nullptr;
    if (node->move.empty()) {
      writeComment(f, node);
      if (hasSiblings) f.deferred.push_back(node);
      continue;
    }
    f.moved = true;
    if (f.lineStart) {
      out << std::setw(3) << f.number << ". ";
      if (f.side == 0) {
        out << node->move;
        f.lineStart = false;
      } else {
        out << "        "
            << " " << node->move << kLineEnd;
      }
    } else {
      out << " " << node->move << kLineEnd;
      f.lineStart = true;
    }
    if (hasSiblings)
      for (XQNode* a = node->nextAlt; a != nullptr; a = a->nextAlt) f.variations.push_back(a);
    queueDeferred(f);
    if (f.variations.empty()) {
      finishMove(f, node);
      continue;
    }
    closeLine(f);
    f.waiting = node;
    if (!startVariation(f)) return false;
  }
  reset();
  return true;
}
