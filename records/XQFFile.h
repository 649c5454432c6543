#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "platform/DataBlock.h"
#include "records/XQFile.h"

// Reader of XQF chessbooks, a binary format defined outside this system.
//
// File layout (offsets in bytes; numbers little-endian):
//
// | offset | size  | content                                               |
// |--------|-------|-------------------------------------------------------|
// | 0      | 2     | "XQ"                                                  |
// | 2      | 1     | version: up to 10 plain, 11 and above scrambled       |
// | 3      | 1     | key mask                                              |
// | 8      | 8     | key bytes B8 to B15                                   |
// | 16     | 32    | squares of the 32 pieces, in the order of PIECE_ORDER |
// | 50     | 1     | side to move: 0 red, else black                       |
// | 64     | 2     | a 16-bit number, kept as the header's format          |
// | 80...  | 1 + n | header texts: a length byte, then GB18030 text        |
// | 1024   | ...   | step records, depth first: a step, its subtree, then  |
// |        |       | its next alternative                                  |
//
// A step record is an origin byte, a destination byte, a tag and a
// reserved byte, then (version 10 and below always; above only when tag bit
// 0x20 is set) a 32-bit comment length and that many bytes of comment. Tag
// 0x80 (up to 10: any of the high four bits) says a child follows, 0x40 (up
// to 10: any of the low four bits) a sibling.
//
// The first record stands for the starting position: its comment, when it
// has one, becomes a step without a move under the root, and its children
// are the game. A square beyond the board gives a step without a move.
// Every move is played from the starting position: one the rules refuse
// ends its line (its alternatives stay), and cutAtMove() says where.
//
// Every read is bounded by the data. A file that ends inside its header is
// refused (false, getError(), an empty record); one that ends inside a
// step record or a comment keeps its header, its position and every step
// read whole before the cut, and cutAtMove() says where it stopped. Steps are read without
// recursion, so no nesting of alternatives can exhaust the stack.
class XQFFile : public XQFile {
 public:
  static constexpr size_t HEADER_BYTES = 1024;
  static constexpr size_t MAX_FILE_BYTES = 8 * 1024 * 1024;
  static constexpr const char* PIECE_ORDER = "RNBAKABNRCCPPPPPrnbakabnrccppppp";
  // The text from which the format derives its 32-byte stream key: it is
  // part of the XQF format's own definition, used by every XQF reader and
  // writer, not a value of this system.
  static constexpr const char* KEY_TEXT = "[(C) Copyright Mr. Dong Shiwei.]";

  XQFFile() = default;
  ~XQFFile() override = default;

  // Reads the file at a path through the platform's file utilities (and so
  // through any installed delegate).
  bool load(const std::string& path) override;

  bool checkFormat() const;
  void initDecryptKey();
  void initXQHeader();
  std::string genInitFen() const;
  // Copies n bytes at readPos, descrambled, into dest; false when fewer are
  // left (nothing is read then).
  bool readAndDecrypt(unsigned char* dest, size_t n);

  int version() const { return xqfHeader[2]; }

  // The file while it is read; released once the record holds it.
  platform::DataBlock bytes;
  std::array<unsigned char, HEADER_BYTES> xqfHeader{};
  int pieceOffset = 0;
  int srcOffset = 0;
  int dstOffset = 0;
  int commentOffset = 0;
  std::array<int, 32> decryptKey{};
  size_t readPos = 0;

 private:
  struct Record {
    std::string move;
    std::string comment;
    bool child = false;
    bool sibling = false;
  };
  // One step record at readPos; false when the data ends inside it.
  bool readStep(Record* record);
  // False when the data ends inside a record (what was read stays).
  bool readSteps();
  void noteCutShort(int plies, bool mainLine);
  std::string headerText(size_t offset) const;
};
