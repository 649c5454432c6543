/*
 * Splits chessbook text into tags, games and move tokens by byte position. The static functions
 * find the tags and the bounds of a game; the constructor then pairs the parentheses of a text
 * once, and the member readers use that table to find variations. Each reader skips blanks, tries
 * one kind of token before end, and moves the caller's position only on success, so a caller can
 * try one after another.
 */
#include "records/PgnScanner.h"

#include <algorithm>
#include <cctype>

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }
// Bytes of multi-byte characters pass, so Chinese moves are read as well; braces and parentheses
// end a move even without a blank.
bool isMoveByte(char c) { return !isBlank(c) && c != '{' && c != '}' && c != '(' && c != ')'; }

}  // namespace

PgnScanner::PgnScanner(const std::string& text) : _text(text) {
  // Groups are stored when they open, which keeps _groups sorted by open position; variation and
  // whyUnread search it by halves and depend on that.
  std::vector<size_t> open;  // indexes into _groups of the groups not yet closed
  bool inComment = false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inComment) {
      // Parentheses inside a comment are text, so nothing is paired until the closing brace.
      inComment = c != '}';
      continue;
    }
    if (c == '{') {
      inComment = true;
    } else if (c == '(') {
      open.push_back(_groups.size());
      // Until its partner is found the group has no close, and it keeps npos if the text ends
      // first.
      _groups.push_back({i, std::string::npos, 1});
    } else if (c == ')' && !open.empty()) {
      Group& group = _groups[open.back()];
      open.pop_back();
      group.close = i;
      if (!open.empty()) {
        Group& outer = _groups[open.back()];
        // Depth counts the levels a group contains, itself included: in "(a (b))" the inner group
        // has 1 and the outer 2.
        outer.depth = std::max(outer.depth, group.depth + 1);
      }
    }
  }
}

namespace {

// The end of the tag at pos, or npos when none starts there.
size_t tagEnd(const std::string& text, size_t pos) {
  if (pos >= text.size() || text[pos] != '[') return std::string::npos;
  size_t p = pos + 1;
  const size_t nameBegin = p;
  while (p < text.size() && !isBlank(text[p]) && text[p] != '"' && text[p] != ']') ++p;
  const size_t nameEnd = p;
  while (p < text.size() && (text[p] == ' ' || text[p] == '\t')) ++p;
  // A tag needs a name and then a quoted value, so a bracket in other text is not taken for one.
  if (nameEnd == nameBegin || p >= text.size() || text[p] != '"') return std::string::npos;
  // The value ends at the first "\"]" on its line.
  size_t valueEnd = p + 1;
  // A quote alone does not end the value, so [Event "The "Open" final"] keeps its inner quotes.
  while (valueEnd + 1 < text.size() && text[valueEnd] != '\n' && !(text[valueEnd] == '"' && text[valueEnd + 1] == ']'))
    ++valueEnd;
  if (valueEnd + 1 >= text.size() || text[valueEnd] != '"') return std::string::npos;
  // Just past the quote and bracket; readTags subtracts the same 2 to find the end of the value.
  return valueEnd + 2;
}

// The end of the comment at pos, or npos when none (closed) starts there.
size_t commentEnd(const std::string& text, size_t pos) {
  if (pos >= text.size() || text[pos] != '{') return std::string::npos;
  const size_t close = text.find('}', pos + 1);
  return close == std::string::npos ? close : close + 1;
}

}  // namespace

size_t PgnScanner::readTags(const std::string& text, std::map<std::string, std::string>* props, size_t from) {
  size_t pos = from;
  // A byte order mark is skipped only at the very start of the text.
  if (pos == 0 && text.compare(0, 3, "\xEF\xBB\xBF") == 0) pos = 3;
  size_t movesBegin = pos;
  for (;;) {
    while (pos < text.size() && isBlank(text[pos])) ++pos;
    const size_t comment = commentEnd(text, pos);
    if (comment != std::string::npos) {
      // movesBegin stays behind, so a comment after the last tag is still returned as part of the
      // moves, while one between two tags is passed over.
      pos = comment;
      continue;
    }
    const size_t end = tagEnd(text, pos);
    if (end == std::string::npos) return movesBegin;
    if (props != nullptr) {
      // tagEnd has already found a quote after the name, so this search succeeds.
      const size_t nameEnd = text.find_first_of(" \t\"", pos + 1);
      std::string name = text.substr(pos + 1, nameEnd - pos - 1);
      for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
      const size_t valueBegin = text.find('"', pos) + 1;
      (*props)[name] = text.substr(valueBegin, end - 2 - valueBegin);
    }
    pos = movesBegin = end;
  }
}

// from must lie past the game's own tags, since a tag at a line start there would end the game at
// once.
size_t PgnScanner::gameEnd(const std::string& text, size_t from) {
  bool lineStart = from == 0 || text[from - 1] == '\n';
  for (size_t pos = from; pos < text.size();) {
    const char c = text[pos];
    if (c == '{') {
      const size_t end = commentEnd(text, pos);
      // An unclosed comment takes the rest of the text, including any tags in it.
      if (end == std::string::npos) return text.size();
      pos = end;
      // A tag that follows a comment on the same line does not start a game.
      lineStart = false;
      continue;
    }
    if (c == '\n') {
      lineStart = true;
    } else if (lineStart && !isBlank(c)) {
      if (tagEnd(text, pos) != std::string::npos) {
        while (pos > from && text[pos - 1] != '\n') --pos;
        // Back at the start of the line, so the indentation before the tag goes with the next
        // game.
        return pos;
      }
      lineStart = false;
    }
    ++pos;
  }
  return text.size();
}

int PgnScanner::countGames(const std::string& text) {
  // Text without tags, even an empty one, counts as one game.
  int games = 1;
  size_t end = gameEnd(text, readTags(text, nullptr));
  while (end < text.size()) {
    ++games;
    // Reading on from end first passes the tag found there, so each round advances.
    end = gameEnd(text, readTags(text, nullptr, end));
  }
  return games;
}

size_t PgnScanner::skipBlanks(size_t pos, size_t end) const {
  while (pos < end && isBlank(_text[pos])) ++pos;
  return pos;
}

bool PgnScanner::comment(size_t* pos, size_t end, std::string* text) const {
  size_t p = skipBlanks(*pos, end);
  if (p >= end || _text[p] != '{') return false;
  size_t close = p + 1;
  while (close < end && _text[close] != '}' && _text[close] != '{') ++close;
  // A second opening brace also stops the scan, so such a comment is refused here and whyUnread
  // names the reason.
  if (close >= end || _text[close] != '}') return false;
  size_t begin = skipBlanks(p + 1, close);
  size_t last = close;
  while (last > begin && isBlank(_text[last - 1])) --last;
  text->assign(_text, begin, last - begin);
  *pos = skipBlanks(close + 1, end);
  return true;
}

bool PgnScanner::number(size_t* pos, size_t end, bool* blackOnly) const {
  size_t p = skipBlanks(*pos, end);
  const size_t digits = p;
  while (p < end && isDigit(_text[p])) ++p;
  static const std::string kEllipsis = "\xE2\x80\xA6";
  // A number may be followed directly by the ellipsis character, as in "12…". The comparison can
  // look beyond end, hence the separate bound.
  if (p > digits && _text.compare(p, kEllipsis.size(), kEllipsis) == 0 && p + kEllipsis.size() <= end) {
    if (blackOnly != nullptr) *blackOnly = true;
    *pos = skipBlanks(p + kEllipsis.size(), end);
    return true;
  }
  if (p == digits || p >= end || _text[p] != '.') return false;
  const size_t dots = p;
  while (p < end && _text[p] == '.') ++p;
  // "52.5" and "1.+1" are WXF moves whose piece is a digit, not numbers.
  if (p < end && (isDigit(_text[p]) || _text[p] == '+' || _text[p] == '-')) return false;
  // Three dots directly after the number mark a black move; "1." and "1.." do not by themselves.
  bool continuation = p - dots >= 3;
  p = skipBlanks(p, end);
  // "1. ...", the form exporters give a black move that starts a line.
  size_t q = p;
  while (q < end && _text[q] == '.') ++q;
  // Two separate dots count only before a blank or the end: "1. .. C2.5" continues with black, "1.
  // ..C2.5" does not.
  if (q - p >= 3 || (q - p == 2 && (q >= end || isBlank(_text[q])))) {
    continuation = true;
    p = q;
  } else if (_text.compare(p, kEllipsis.size(), kEllipsis) == 0 && p + kEllipsis.size() <= end) {
    continuation = true;
    p += kEllipsis.size();
  }
  if (blackOnly != nullptr) *blackOnly = continuation;
  *pos = skipBlanks(p, end);
  return true;
}

bool PgnScanner::move(size_t* pos, size_t end, std::string* text) const {
  const size_t p = skipBlanks(*pos, end);
  size_t q = p;
  while (q < end && q - p < MAX_MOVE_BYTES && isMoveByte(_text[q])) ++q;
  // Four bytes is the shortest move. A longer run is cut at MAX_MOVE_BYTES and the rest is left
  // for the next read; whether the token is real notation is not checked.
  if (q - p < 4) return false;
  text->assign(_text, p, q - p);
  *pos = skipBlanks(q, end);
  return true;
}

bool PgnScanner::result(size_t* pos, size_t end, bool star) const {
  const size_t p = skipBlanks(*pos, end);
  for (const char* token : {"1-0", "0-1", "1/2-1/2", "*"}) {
    const size_t length = std::char_traits<char>::length(token);
    if (token[0] == '*' && !star) continue;
    // The subtraction is unsigned, so the position must not lie past end.
    if (end - p >= length && _text.compare(p, length, token) == 0) {
      *pos = skipBlanks(p + length, end);
      return true;
    }
  }
  return false;
}

bool PgnScanner::variation(size_t* pos, size_t end, size_t* innerBegin, size_t* innerEnd) const {
  auto it =
      std::lower_bound(_groups.begin(), _groups.end(), *pos, [](const Group& g, size_t at) { return g.open < at; });
  for (; it != _groups.end() && it->open < end; ++it) {
    // Takes the first usable group at or after the position, not only one that starts there. When
    // a group is too deep or unclosed, the next one tried may lie inside it.
    if (it->close == std::string::npos || it->close >= end || it->depth > MAX_VARIATION_DEPTH) continue;
    *innerBegin = it->open + 1;
    *innerEnd = it->close;
    *pos = it->close + 1;
    return true;
  }
  return false;
}

bool PgnScanner::holdsMove(size_t pos, size_t end) const {
  std::string token;
  while ((pos = skipBlanks(pos, end)) < end) {
    // Results go before moves because "1/2-1/2" is long enough to pass as one, and numbers go
    // first for the same reason, as in "1.C2.5".
    if (comment(&pos, end, &token) || result(&pos, end, true) || number(&pos, end)) continue;
    if (move(&pos, end, &token)) return true;
    ++pos;  // a brace, a parenthesis or a byte of a short token
  }
  return false;
}

std::string PgnScanner::whyUnread(size_t pos, size_t end) const {
  pos = skipBlanks(pos, end);
  if (pos >= end) return "the moves end early";
  const char c = _text[pos];
  if (c == '{') {
    const size_t brace = _text.find_first_of("{}", pos + 1);
    return brace == std::string::npos || brace >= end ? "a comment is not closed" : "a comment holds a \"{\"";
  }
  if (c == '}') return "a \"}\" closes no comment";
  if (c == ')') return "a \")\" closes no variation";
  if (c == '(') {
    auto it =
        std::lower_bound(_groups.begin(), _groups.end(), pos, [](const Group& g, size_t at) { return g.open < at; });
    // If the group is closed before end, depth is the one reason left for variation to have
    // refused it.
    const bool closed = it != _groups.end() && it->open == pos && it->close != std::string::npos && it->close < end;
    return closed ? "variations nest deeper than " + std::to_string(MAX_VARIATION_DEPTH) + " levels"
                  : "a variation is not closed";
  }
  std::string token;
  size_t p = pos;
  // Read through a copy, so that pos still marks the start of the token for the message below.
  if (move(&p, end, &token)) return "the move \"" + token + "\" has no move number of its own";
  p = pos;
  while (p < end && p - pos < MAX_MOVE_BYTES && !isBlank(_text[p])) ++p;
  return "\"" + _text.substr(pos, p - pos) + "\" is no move, comment or variation";
}
