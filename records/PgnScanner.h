#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <vector>

// The tokens of a PGN chessbook, read by hand-written scanners (no regular
// expressions: a backtracking matcher recurses per character and overflows
// on long variations and comments). Offsets are bytes of one text; each
// matcher reads at a position, and on success moves it past the token and
// the blanks after it, else leaves it.
//
// | token     | form                                                        |
// |-----------|-------------------------------------------------------------|
// | tag       | "[" name blanks "\"" value "\"]", before the moves; a line   |
// |           | starting with a tag after moves starts the next game         |
// | comment   | "{" text "}" (text without braces; blanks around it dropped) |
// | number    | digits, one or more ".", then a blank or any character that  |
// |           | cannot continue a WXF move ("52.5" is a move, "1.h2e2" a     |
// |           | number and a move); "1..." or "1. ..." (also "…") says a     |
// |           | black move follows alone, as exporters write a continuation |
// | move      | 4 to 20 bytes that are neither braces, parentheses nor       |
// |           | blanks (a longer run gives its first 20)                     |
// | result    | "1-0", "0-1", "1/2-1/2", and "*" when allowed                |
// | variation | the leftmost "(" ... ")" that balances with at most          |
// |           | MAX_VARIATION_DEPTH levels, searched from the position on;   |
// |           | parentheses inside comments do not count                     |
//
// Blanks are the C locale's white space: space, \t, \n, \v, \f, \r.
class PgnScanner {
 public:
  static constexpr int MAX_VARIATION_DEPTH = 11;
  static constexpr size_t MAX_MOVE_BYTES = 20;

  // Indexes the parentheses of the text once, so each variation search is a
  // lookup and the whole reading stays linear in the text's length.
  explicit PgnScanner(const std::string& text);

  // Reads the tags of the game at `from` (after blanks and, at the start, a
  // UTF-8 byte order mark) into props, keyed by the name in upper case (a
  // later value replaces an earlier one), and returns the offset where its
  // moves begin. Comments between tags belong to no move and are passed
  // over; props may be null.
  static size_t readTags(const std::string& text, std::map<std::string, std::string>* props, size_t from = 0);
  // Where the game whose moves begin at `from` ends: the start of the first
  // line that begins with a tag (outside comments), or the text's size.
  static size_t gameEnd(const std::string& text, size_t from);
  // How many games the text holds: one, and one more for every tag line
  // that follows moves.
  static int countGames(const std::string& text);

  size_t skipBlanks(size_t pos, size_t end) const;
  bool comment(size_t* pos, size_t end, std::string* text) const;
  // *blackOnly tells a continuation ("1..." or "1. ..."): one move follows.
  bool number(size_t* pos, size_t end, bool* blackOnly = nullptr) const;
  bool move(size_t* pos, size_t end, std::string* text) const;
  bool result(size_t* pos, size_t end, bool star) const;
  // On success the group's inside is [*innerBegin, *innerEnd) and *pos is
  // just after its ")". Text before the group is skipped.
  bool variation(size_t* pos, size_t end, size_t* innerBegin, size_t* innerEnd) const;

  // Whether [pos, end) holds a token that reads as a move (outside closed
  // comments; results and move numbers are not moves): text a reader that
  // stops or skips there leaves unread.
  bool holdsMove(size_t pos, size_t end) const;
  // Why the token at pos (after blanks) cannot be read, in a line that
  // ends at end: the words of a reader's notice.
  std::string whyUnread(size_t pos, size_t end) const;

 private:
  struct Group {
    size_t open;
    size_t close;  // npos when it never closes
    int depth;     // levels of parentheses, itself included
  };

  const std::string& _text;
  std::vector<Group> _groups;  // in the order of their "("
};
