/*
 * Looks up a position's moves in a sorted book file by binary search on disk, without loading the
 * book. GetBookMoves finds the first record with the position's lock, walks the run of equal locks
 * from there and sorts the legal, weighted moves it kept. The scratch position is shared by all
 * calls, so lookups must not overlap.
 */
#include "engine/BookFileStruct.h"

namespace {

// A scratch copy: mirroring the position must not touch the caller's.
PositionStruct posBook;

}  // namespace

bool BookFileStruct::Open(const char *szFileName, bool bEdit) {
  Close();
  fp = std::fopen(szFileName, bEdit ? "r+b" : "rb");
  if (fp == nullptr) return false;
  if (std::fseek(fp, 0, SEEK_END) != 0) {
    Close();
    return false;
  }
  long nSize = std::ftell(fp);
  if (nSize < 0 || nSize / 8 > 0x7FFFFFFF) {
    Close();
    return false;
  }
  // Bytes after the last whole record are ignored: 20 bytes give 2 records.
  nLen = int(nSize / 8);
  return true;
}

void BookFileStruct::Close() {
  if (fp != nullptr) std::fclose(fp);
  fp = nullptr;
  nLen = 0;
}

bool BookFileStruct::Read(BookRecordStruct &bk, int nPtr) const {
  uint8_t buf[8];
  if (std::fseek(fp, long(nPtr) * 8, SEEK_SET) != 0 || std::fread(buf, 1, 8, fp) != 8) return false;
  bk.dwLock = uint32_t(buf[0]) | uint32_t(buf[1]) << 8 | uint32_t(buf[2]) << 16 | uint32_t(buf[3]) << 24;
  bk.wmv = uint16_t(buf[4] | buf[5] << 8);
  bk.wvl = uint16_t(buf[6] | buf[7] << 8);
  return true;
}

int BookFileStruct::Find(uint32_t dwLock) const {
  int lo = 0, hi = nLen;  // first record with lock >= dwLock lies in [lo, hi]
  BookRecordStruct bk;
  while (lo < hi) {
    int mid = lo + (hi - lo) / 2;
    if (!Read(bk, mid)) return -1;
    if (bk.dwLock < dwLock) {
      lo = mid + 1;
    } else {
      // An equal lock lowers hi instead of ending the search, so lo stops at the first of several
      // equals. With locks 3, 5, 5, 9 and 5 sought, mid is 2, 1, then 0, and lo ends at 1.
      hi = mid;
    }
  }
  if (lo >= nLen || !Read(bk, lo) || bk.dwLock != dwLock) return -1;
  return lo;
}

int GetBookMoves(const PositionStruct &pos, const char *szBookFile, BookStruct *lpbks) {
  BookFileStruct bf;
  if (!bf.Open(szBookFile)) return 0;
  posBook = pos;
  bool bMirror = false;
  int nPtr = bf.Find(posBook.zobr.dwLock1);
  if (nPtr < 0) {
    posBook.Mirror();
    bMirror = true;
    nPtr = bf.Find(posBook.zobr.dwLock1);
    if (nPtr < 0) return 0;
  }
  int nMoves = 0;
  BookRecordStruct bk;
  for (; nPtr < bf.nLen && nMoves < MAX_BOOK_MOVES; nPtr++) {
    if (!bf.Read(bk, nPtr) || bk.dwLock != posBook.zobr.dwLock1) break;
    if (bk.wvl == 0 || !posBook.LegalMove(bk.wmv)) continue;
    lpbks[nMoves].nPtr = nPtr;
    // A mirrored hit was checked on the mirrored board, so its move is flipped back to fit the
    // caller's.
    lpbks[nMoves].wmv = uint16_t(bMirror ? MOVE_MIRROR(bk.wmv) : bk.wmv);
    lpbks[nMoves].wvl = bk.wvl;
    nMoves++;
  }
  // Stable insertion sort: highest value first, file order among equals.
  for (int i = 1; i < nMoves; i++) {
    BookStruct t = lpbks[i];
    int j = i - 1;
    while (j >= 0 && lpbks[j].wvl < t.wvl) {
      lpbks[j + 1] = lpbks[j];
      j--;
    }
    lpbks[j + 1] = t;
  }
  return nMoves;
}
