#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Writes XQF files for the tests, from the public description of the format
// (the reader's inverse): a 1024-byte header, then the step records depth
// first (a step, its subtree, then its next alternative), scrambled from
// version 11 on.
class XqfWriter {
 public:
  struct Step {
    int from = 0;  // square file * 10 + rank, 0..89 (or beyond, for tests)
    int to = 0;
    std::string comment;  // GB18030 bytes
    std::vector<Step> children;
  };

  int version = 10;
  uint8_t keyMask = 0;
  uint8_t keys[8] = {};  // bytes 8 to 15
  int squares[32];       // square of each piece in PIECE_ORDER, or 255 for none
  int side = 0;
  int format = 0;
  std::string texts[7];  // GB18030 bytes, at the header's text offsets
  Step start;            // the start record; its children are the game

  XqfWriter() { setStandardOpening(); }

  void setStandardOpening() {
    // RNBAKABNR on rank 0, cannons b2 h2, soldiers on rank 3; black mirrored.
    const int files[9] = {0, 1, 2, 3, 4, 5, 6, 7, 8};
    for (int i = 0; i < 9; ++i) squares[i] = files[i] * 10 + 0;
    squares[9] = 1 * 10 + 2;
    squares[10] = 7 * 10 + 2;
    for (int i = 0; i < 5; ++i) squares[11 + i] = (2 * i) * 10 + 3;
    for (int i = 0; i < 9; ++i) squares[16 + i] = files[i] * 10 + 9;
    squares[25] = 1 * 10 + 7;
    squares[26] = 7 * 10 + 7;
    for (int i = 0; i < 5; ++i) squares[27 + i] = (2 * i) * 10 + 6;
  }

  static int square(const std::string& point) { return (point[0] - 'a') * 10 + (point[1] - '0'); }
  static Step move(const std::string& text, std::string comment = std::string()) {
    Step s;
    s.from = square(text.substr(0, 2));
    s.to = square(text.substr(2, 2));
    s.comment = std::move(comment);
    return s;
  }

  int pieceOffset() const { return version > 10 ? (b(13) * (b(13) * b(13) * 54 + 221)) % 256 : 0; }
  int srcOffset() const { return version > 10 ? (pieceOffset() * (b(14) * b(14) * 54 + 221)) % 256 : 0; }
  int dstOffset() const { return version > 10 ? (srcOffset() * (b(15) * b(15) * 54 + 221)) % 256 : 0; }
  int commentOffset() const { return version > 10 ? ((b(12) * 256 + b(13)) % 32000) + 767 : 0; }
  int key(size_t position) const {
    if (version <= 10) return 0;
    static const char kText[] = "[(C) Copyright Mr. Dong Shiwei.]";
    const size_t i = position % 32;
    const int mask = (b(12 + static_cast<int>(i % 4)) & keyMask) | b(8 + static_cast<int>(i % 4));
    return kText[i] & mask;
  }

  std::string header() const {
    std::string h(1024, '\0');
    h[0] = 'X';
    h[1] = 'Q';
    h[2] = static_cast<char>(version);
    h[3] = static_cast<char>(keyMask);
    for (int i = 0; i < 8; ++i) h[8 + i] = static_cast<char>(keys[i]);
    const int off = pieceOffset();
    for (int i = 0; i < 32; ++i) {
      const int piece = version >= 12 ? (i + off + 1) % 32 : i;
      h[16 + i] = static_cast<char>((squares[piece] + off) % 256);
    }
    h[50] = static_cast<char>(side);
    h[64] = static_cast<char>(format & 0xFF);
    h[65] = static_cast<char>(format >> 8);
    const size_t offsets[7] = {80, 208, 288, 304, 320, 480, 464};
    for (int i = 0; i < 7; ++i) {
      h[offsets[i]] = static_cast<char>(texts[i].size());
      h.replace(offsets[i] + 1, texts[i].size(), texts[i]);
    }
    return h;
  }

  // The whole file.
  std::string bytes() const {
    std::string out = header();
    appendStep(out, start, false);
    return scramble(out);
  }

  // A start record followed by one line of `length` steps, written without
  // recursion (the line shuttles a red and a black horse).
  std::string longLine(size_t length) const {
    std::string out = header();
    Step step;
    appendRecord(out, step, length > 0, false);
    const char* moves[4] = {"h0g2", "h9g7", "g2h0", "g7h9"};
    for (size_t i = 0; i < length; ++i) appendRecord(out, move(moves[i % 4]), i + 1 < length, false);
    return scramble(out);
  }

  void appendRecord(std::string& out, const Step& s, bool child, bool sibling) const {
    out += static_cast<char>((s.from + 24 + srcOffset()) % 256);
    out += static_cast<char>((s.to + 32 + dstOffset()) % 256);
    unsigned char tag = 0;
    if (version > 10) {
      tag = static_cast<unsigned char>((child ? 0x80 : 0) | (sibling ? 0x40 : 0) | (s.comment.empty() ? 0 : 0x20));
    } else {
      tag = static_cast<unsigned char>((child ? 0xF0 : 0) | (sibling ? 0x0F : 0));
    }
    out += static_cast<char>(tag);
    out += '\0';
    if (version <= 10 || !s.comment.empty()) {
      const uint32_t length = static_cast<uint32_t>(s.comment.size() + commentOffset());
      for (int i = 0; i < 4; ++i) out += static_cast<char>((length >> (8 * i)) & 0xFF);
      out += s.comment;
    }
  }

 private:
  int b(int i) const { return keys[i - 8]; }

  void appendStep(std::string& out, const Step& s, bool sibling) const {
    appendRecord(out, s, !s.children.empty(), sibling);
    for (size_t i = 0; i < s.children.size(); ++i) appendStep(out, s.children[i], i + 1 < s.children.size());
  }

  std::string scramble(std::string out) const {
    for (size_t p = 1024; p < out.size(); ++p)
      out[p] = static_cast<char>((static_cast<unsigned char>(out[p]) + key(p)) % 256);
    return out;
  }
};
