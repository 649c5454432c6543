// "BOOK.DAT": 8-byte little-endian records sorted by lock (unsigned),
//
//   offset  width  field
//   0       u32    lock: lock1 word of the position's hash, side to move included
//   4       u16    move: origin square | destination square << 8
//   6       u16    value: the weight of the move
//
// with no header; the records of one position lie together.
#pragma once

#include <cstdint>
#include <cstdio>

#include "engine/PositionStruct.h"

constexpr int MAX_BOOK_MOVES = 128;

struct BookRecordStruct {
  uint32_t dwLock;
  uint16_t wmv, wvl;
};

struct BookStruct {
  int nPtr;
  uint16_t wmv, wvl;
};

struct BookFileStruct {
  FILE *fp = nullptr;
  int nLen = 0;

  BookFileStruct() = default;
  BookFileStruct(const BookFileStruct &) = delete;
  BookFileStruct &operator=(const BookFileStruct &) = delete;
  ~BookFileStruct() { Close(); }

  bool Open(const char *szFileName, bool bEdit = false);
  void Close();
  bool Read(BookRecordStruct &bk, int nPtr) const;
  // Index of the first record with the lock, or -1.
  int Find(uint32_t dwLock) const;
};

// The book moves of a position (tried plain, then mirrored), highest value
// first; records with weight 0 are skipped.
int GetBookMoves(const PositionStruct &pos, const char *szBookFile, BookStruct *lpbks);
