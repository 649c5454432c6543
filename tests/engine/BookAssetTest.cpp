// The shipped "BOOK.DAT": format, order, and every record reachable and
// legal when the book is followed from the start position.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <vector>

#include "engine/BookFileStruct.h"
#include "tests/engine/EngineTestSupport.h"

namespace {

const std::string kBookPath = std::string(XQ_SOURCE_DIR) + "/assets/BOOK.DAT";

// Reads records of eight bytes, low byte first: four for dwLock, two for wmv, two for wvl. Bytes
// 78 56 34 12 become 0x12345678 whatever the machine's byte order. A file that cannot be opened
// gives an empty list, and a incomplete last record is dropped.
std::vector<BookRecordStruct> ReadAll() {
  std::ifstream in(kBookPath, std::ios::binary);
  std::vector<BookRecordStruct> records;
  uint8_t b[8];
  while (in.read(reinterpret_cast<char *>(b), 8)) {
    records.push_back({uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24,
                       uint16_t(b[4] | b[5] << 8), uint16_t(b[6] | b[7] << 8)});
  }
  return records;
}

TEST(EngineShippedBook, SizeOrderAndWeights) {
  std::ifstream in(kBookPath, std::ios::binary | std::ios::ate);
  ASSERT_TRUE(in) << kBookPath;
  // ReadAll would silently skip a broken tail, so the size is checked here.
  EXPECT_EQ(int64_t(in.tellg()) % 8, 0);
  std::vector<BookRecordStruct> records = ReadAll();
  ASSERT_FALSE(records.empty());
  std::set<uint32_t> locks;
  for (size_t i = 0; i < records.size(); i++) {
    EXPECT_GE(records[i].wvl, 1) << i;
    // Equal neighbours are allowed, since one position may have several moves.
    if (i > 0) { EXPECT_LE(records[i - 1].dwLock, records[i].dwLock) << i; }
    locks.insert(records[i].dwLock);
  }
  EXPECT_GE(locks.size(), 10000u);
}

TEST(EngineShippedBook, EveryRecordIsLegalAlongTheBook) {
  std::vector<BookRecordStruct> records = ReadAll();
  std::map<uint32_t, std::vector<uint16_t>> byLock;
  for (const BookRecordStruct &r : records) byLock[r.dwLock].push_back(r.wmv);

  // Follow every book move from the start; check each position's own records.
  std::set<uint32_t> verified;
  // Move lists still to be played, taken from the back, so one line is followed to its end before
  // the next. The empty list is the start position.
  std::vector<std::string> frontier = {""};
  auto pos = std::make_unique<PositionStruct>();
  auto mirror = std::make_unique<PositionStruct>();
  int nMirrorChecks = 0;
  while (!frontier.empty()) {
    std::string moves = frontier.back();
    frontier.pop_back();
    SetPosition(*pos, moves.empty() ? "startpos" : "startpos moves " + moves);
    auto it = byLock.find(pos->zobr.dwLock1);
    // Leaves out positions without records and those already checked. This also ends the walk when
    // moves lead back to an earlier position.
    if (it == byLock.end() || !verified.insert(pos->zobr.dwLock1).second) continue;
    for (uint16_t mv : it->second) {
      ASSERT_TRUE(pos->LegalMove(mv)) << moves << " / " << MoveText(mv);
      ASSERT_TRUE(pos->MakeMove(mv)) << moves << " / " << MoveText(mv);
      // Each record has to be tried from the same position, so the move is taken back first.
      pos->UndoMakeMove();
      frontier.push_back(moves + (moves.empty() ? "" : " ") + MoveText(mv));
    }
    // The other wing's records, found even where a symmetric parent kept only
    // one of two mirrored moves.
    *mirror = *pos;
    mirror->Mirror();
    auto itMirror = byLock.find(mirror->zobr.dwLock1);
    // A symmetric position is its own mirror and already marked, so it is not checked twice. The
    // mirror's moves are checked but not followed.
    if (itMirror != byLock.end() && verified.insert(mirror->zobr.dwLock1).second) {
      for (uint16_t mv : itMirror->second) {
        ASSERT_TRUE(mirror->LegalMove(mv)) << "mirror of " << moves << " / " << MoveText(mv);
        ASSERT_TRUE(mirror->MakeMove(mv)) << "mirror of " << moves << " / " << MoveText(mv);
        mirror->UndoMakeMove();
      }
    }
    // The mirrored position's lookup gives the same moves turned around.
    if (nMirrorChecks < 200) {
      nMirrorChecks++;
      BookStruct plain[MAX_BOOK_MOVES], turned[MAX_BOOK_MOVES];
      int n = GetBookMoves(*pos, kBookPath.c_str(), plain);
      ASSERT_EQ(GetBookMoves(*mirror, kBookPath.c_str(), turned), n) << moves;
      // Multisets ignore the order of the moves but still count duplicates.
      std::multiset<std::pair<int, int>> expected, found;
      for (int i = 0; i < n; i++) {
        expected.insert({MOVE_MIRROR(plain[i].wmv), plain[i].wvl});
        found.insert({turned[i].wmv, turned[i].wvl});
      }
      EXPECT_EQ(found, expected) << moves;
    }
  }
  // Only locks found in the book enter `verified`, so equal sizes mean that every one was reached.
  EXPECT_EQ(verified.size(), byLock.size()) << "records no book line reaches";
}

}  // namespace
