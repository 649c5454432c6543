#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

#include "engine/BookFileStruct.h"
#include "tests/engine/EngineHarness.h"
#include "tests/engine/EngineTestSupport.h"

namespace {

class SearchTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(engine.Boot()); }
  EngineHarness engine;
};

TEST_F(SearchTest, FindsMateInOne) {
  std::string out = engine.Run({"position fen 3k5/9/9/9/9/9/9/9/R8/4K4 w", "go depth 4"});
  EXPECT_EQ(EngineHarness::LineWith(out, "bestmove"), "bestmove a1d1");
  EXPECT_EQ(SearchLastScore(), MATE_VALUE - 1);
}

TEST_F(SearchTest, FindsMateInTwo) {
  // Check on the back rank drives the king to d8 (e9 faces the red king, d7
  // holds its own advisor); the other rook mates on rank 8. The search stops
  // at the first mate it proves, so the position has no longer checking mate.
  std::string out = engine.Run({"position fen 3k5/9/3a5/9/9/9/9/1R7/R8/4K4 w", "go depth 6"});
  EXPECT_EQ(SearchLastScore(), MATE_VALUE - 3);
  std::string best = EngineHarness::LineWith(out, "bestmove").substr(9, 4);
  EXPECT_TRUE(best == "b2b9" || best == "a1a9") << out;
}

TEST_F(SearchTest, DepthZeroAnswersTheCaptureSearchOnly) {
  std::string out = engine.Run({"position startpos", "go depth 0"});
  EXPECT_EQ(out, "info depth 0 score 4\n\nnobestmove\n\n");
}

TEST_F(SearchTest, DrawnOrRepeatedPositionsGetNoMove) {
  EXPECT_EQ(engine.Run({"position fen 2bakab2/9/9/9/9/9/9/9/9/2BAKAB2 w", "go depth 3"}), "nobestmove\n\n");
  std::string shuffle = "position fen 5k3/9/9/9/9/9/P8/9/9/3K5 w moves";
  for (int i = 0; i < 3; i++) shuffle += " d0d1 f9f8 d1d0 f8f9";
  EXPECT_EQ(engine.Run({shuffle.c_str(), "go depth 3"}), "nobestmove\n\n");
}

TEST_F(SearchTest, ForcedReplyIsSettledWithoutSuffix) {
  std::string out = engine.Run({"position fen 3k5/9/9/9/9/9/9/9/R8/4K4 w moves a1a9", "go depth 12"});
  EXPECT_EQ(EngineHarness::LineWith(out, "bestmove"), "bestmove d9d8");
}

TEST_F(SearchTest, LostPositionResigns) {
  // Red has only defenders against two rooks, a knight and a cannon.
  std::string out = engine.Run({"position fen 2bakab2/9/4c4/9/4n4/9/9/4r4/r8/2BAKAB2 w", "go depth 3"});
  std::string line = EngineHarness::LineWith(out, "bestmove");
  EXPECT_GE(SearchLastScore(), -(WIN_VALUE - 1));
  EXPECT_LE(SearchLastScore(), -301);
  EXPECT_EQ(line.substr(line.size() - 7), " resign") << out;
}

TEST_F(SearchTest, SameBudgetSameMove) {
  std::string a = engine.Run({"position startpos moves h2e2 h9g7", "go nodes 30000"});
  std::string b = engine.Run({"go nodes 30000"});
  EXPECT_EQ(EngineHarness::LineWith(a, "bestmove"), EngineHarness::LineWith(b, "bestmove"));
  EXPECT_NE(EngineHarness::LineWith(a, "bestmove"), "");
}

TEST_F(SearchTest, BannedMovesAreNotPlayed) {
  std::string out = engine.Run({"position fen 3k5/9/9/9/9/9/9/9/R8/4K4 w", "banmoves a1d1", "go depth 4"});
  EXPECT_NE(EngineHarness::LineWith(out, "bestmove"), "bestmove a1d1");
  // A new position clears the list.
  out = engine.Run({"position fen 3k5/9/9/9/9/9/9/9/R8/4K4 w", "go depth 4"});
  EXPECT_EQ(EngineHarness::LineWith(out, "bestmove"), "bestmove a1d1");
}

TEST_F(SearchTest, HashSizeOption) {
  const struct {
    const char *szLine;
    long long nBytes;
  } cases[] = {{"setoption hashsize 100", 1LL << 26},
               {"setoption hashsize 0", 1LL << 24},
               {"setoption hashsize 8", 1LL << 24},
               {"setoption hashsize 17", 1LL << 24},
               {"setoption hashsize 32", 1LL << 25}};
  for (const auto &c : cases) {
    engine.Run({c.szLine});
    EXPECT_EQ((static_cast<long long>(nHashMask) + 1) * 16, c.nBytes) << c.szLine;
  }
}

TEST_F(SearchTest, MaximumTimeStopsTheSearchUnlessPondering) {
  // The search clock starts with a search; 40 ms later the poll must stop a
  // search in time mode whose maximum time is 25 ms.
  engine.Run({"position startpos", "go depth 1"});
  usleep(40 * 1000);
  Search.bBatch = true;  // the poll reads no command line
  struct Case {
    int nGoMode, nMaxTimer;
    bool bPonder, bStop;
  };
  const Case cases[] = {
      {UCCI_GO_TIME, 25, false, true},
      {UCCI_GO_TIME, 25, true, false},  // pondering runs on the opponent's time
      {UCCI_GO_TIME, 600000, false, false},
      {UCCI_GO_DEPTH, 25, false, false},
  };
  for (const Case &c : cases) {
    Search.nGoMode = c.nGoMode;
    Search.nMaxTimer = c.nMaxTimer;
    Search.bPonder = c.bPonder;
    EXPECT_EQ(PollSearchStop(), c.bStop) << c.nGoMode << " " << c.nMaxTimer << " " << c.bPonder;
  }
  Search.bPonder = Search.bBatch = false;
}

TEST(TimeRules, BudgetsFromTheGoCommand) {
  struct Case {
    int nTime, nMovesToGo, nIncrement;
    bool bPonder;
    int nProper, nMax;
  };
  const Case cases[] = {
      {10000, 20, -1, false, 500, 5000},    // moves to go
      {10000, 1, 2000, false, 2500, 5000},  // increment
      {3000, 1, -1, false, 3000, 3000},     // time alone
      {3000, 1, -1, true, 3750, 3000},      // the ponder option adds a quarter
      {10000, 2, -1, false, 5000, 9000},
      {2000000000, 1, -1, false, 2000000000, 2000000000},  // no overflow at the bound
      {0, 1, -1, false, 0, 0},
  };
  for (const Case &c : cases) {
    int nProper = 0, nMax = 0;
    TimeBudget(c.nTime, c.nMovesToGo, c.nIncrement, c.bPonder, nProper, nMax);
    EXPECT_EQ(nProper, c.nProper) << c.nTime << " " << c.nMovesToGo << " " << c.nIncrement;
    EXPECT_EQ(nMax, c.nMax) << c.nTime << " " << c.nMovesToGo << " " << c.nIncrement;
  }
}

// ---- opening book -------------------------------------------------------------------

struct BookEntry {
  const char *szPosition;
  const char *szMove;
  uint16_t wWeight;
};

// Writes a book of the entries, sorted by lock as the format requires.
std::string WriteBook(const std::vector<BookEntry> &entries) {
  std::vector<BookRecordStruct> records;
  PositionStruct *pos = new PositionStruct;
  for (const BookEntry &e : entries) {
    SetPosition(*pos, e.szPosition);
    records.push_back({pos->zobr.dwLock1, uint16_t(Mv(e.szMove)), e.wWeight});
  }
  delete pos;
  std::stable_sort(records.begin(), records.end(),
                   [](const BookRecordStruct &a, const BookRecordStruct &b) { return a.dwLock < b.dwLock; });
  // One file per test process: ctest runs the tests of this file side by side.
  std::string path = ::testing::TempDir() + "/engine_test_book_" + std::to_string(getpid()) + ".dat";
  std::ofstream out(path, std::ios::binary);
  for (const BookRecordStruct &r : records) {
    const uint8_t bytes[8] = {uint8_t(r.dwLock),       uint8_t(r.dwLock >> 8), uint8_t(r.dwLock >> 16),
                              uint8_t(r.dwLock >> 24), uint8_t(r.wmv),         uint8_t(r.wmv >> 8),
                              uint8_t(r.wvl),          uint8_t(r.wvl >> 8)};
    out.write(reinterpret_cast<const char *>(bytes), 8);
  }
  return path;
}

const std::vector<BookEntry> kTinyBook = {
    {"startpos", "b2e2", 5},
    {"startpos", "h2e2", 10},
    {"startpos", "c3c4", 0},  // no weight: never offered
    {"startpos", "a0a5", 7},  // blocked by its own pawn: not legal here
    {"startpos moves h2e2", "b9c7", 3},
    {"startpos moves h2e2", "h9g7", 8},
};

TEST(Book, LooksUpSortedLegalWeightedMoves) {
  std::string path = WriteBook(kTinyBook);
  auto *pos = new PositionStruct;
  SetPosition(*pos, "startpos");
  BookStruct bks[MAX_BOOK_MOVES];
  ASSERT_EQ(GetBookMoves(*pos, path.c_str(), bks), 2);
  EXPECT_EQ(MoveText(bks[0].wmv), "h2e2");
  EXPECT_EQ(bks[0].wvl, 10);
  EXPECT_EQ(MoveText(bks[1].wmv), "b2e2");
  SetPosition(*pos, "startpos moves c3c4");
  EXPECT_EQ(GetBookMoves(*pos, path.c_str(), bks), 0);
  EXPECT_EQ(GetBookMoves(*pos, "/nonexistent/BOOK.DAT", bks), 0);
  delete pos;
}

TEST(Book, MirroredPositionMapsMovesBack) {
  std::string path = WriteBook(kTinyBook);
  auto *pos = new PositionStruct;
  // Only "h2e2" is in the book; its mirror "b2e2" finds it turned around.
  SetPosition(*pos, "startpos moves b2e2");
  BookStruct bks[MAX_BOOK_MOVES];
  ASSERT_EQ(GetBookMoves(*pos, path.c_str(), bks), 2);
  EXPECT_EQ(MoveText(bks[0].wmv), "b9c7");  // mirror of h9g7
  EXPECT_EQ(MoveText(bks[1].wmv), "h9g7");  // mirror of b9c7
  EXPECT_TRUE(pos->LegalMove(bks[0].wmv));
  delete pos;
}

TEST_F(SearchTest, BookMoveIsPlayedWithItsPonder) {
  std::string path = WriteBook({{"startpos", "h2e2", 4}, {"startpos moves h2e2", "h9g7", 2}});
  std::string opt = "setoption bookfiles " + path;
  engine.Run({opt.c_str(), "setoption usebook true", "position startpos"});
  EXPECT_EQ(engine.Run({"go depth 5"}), "info depth 0 score 4 pv h2e2\n\nbestmove h2e2 ponder h9g7\n\n");
  engine.Run({"setoption usebook false"});
  EXPECT_EQ(engine.Run({"go depth 1"}).find("pv h2e2\n\nbestmove h2e2 ponder"), std::string::npos);
}

TEST_F(SearchTest, AllZeroWeightBookIsSkipped) {
  std::string path = WriteBook({{"startpos", "h2e2", 0}, {"startpos", "b2e2", 0}});
  std::string opt = "setoption bookfiles " + path;
  std::string out = engine.Run({opt.c_str(), "setoption usebook on", "position startpos", "go depth 2"});
  EXPECT_EQ(out.find("info depth 0 score"), std::string::npos);
  EXPECT_NE(EngineHarness::LineWith(out, "bestmove"), "");
}

}  // namespace

namespace {

std::string gLogged;
bool gRead = false;

bool FakeRead(const char *szName, unsigned char **lppData, size_t *lpnSize) {
  gRead = true;
  if (std::string(szName) != "DATA.BIN") return false;
  *lppData = static_cast<unsigned char *>(std::malloc(3));
  std::memcpy(*lppData, "abc", 3);
  *lpnSize = 3;
  return true;
}

TEST(EngineFiles, LocatePathCopiesThroughTheHookOnce) {
  EngineFileHooks hooks{};
  std::string dir = ::testing::TempDir() + "/locate_" + std::to_string(getpid()) + "/";
  mkdir(dir.c_str(), 0700);
  std::snprintf(hooks.szWritableDir, sizeof(hooks.szWritableDir), "%s", dir.c_str());
  hooks.lpfnReadWholeFile = FakeRead;
  hooks.lpfnLog = [](const char *szLine) { gLogged = szLine; };
  SetEngineFileHooks(&hooks);
  char szPath[1024];
  ASSERT_TRUE(LocatePath(szPath, sizeof(szPath), "DATA.BIN"));
  EXPECT_EQ(std::string(szPath), dir + "DATA.BIN");
  EXPECT_EQ(gLogged, "path: " + dir + "DATA.BIN");
  std::ifstream in(szPath);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(text, "abc");
  gRead = false;
  ASSERT_TRUE(LocatePath(szPath, sizeof(szPath), "DATA.BIN"));
  EXPECT_FALSE(gRead);  // the writable copy exists now
  // Absolute names are taken as they are; a name that does not fit fails.
  ASSERT_TRUE(LocatePath(szPath, sizeof(szPath), "/abs/BOOK.DAT"));
  EXPECT_EQ(std::string(szPath), "/abs/BOOK.DAT");
  EXPECT_FALSE(LocatePath(szPath, 8, "BOOK.DAT"));
  SetEngineFileHooks(nullptr);
  std::remove((dir + "DATA.BIN").c_str());
  rmdir(dir.c_str());
}

}  // namespace
