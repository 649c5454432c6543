/*
 * Repeats a store operation on a freshly made file with a fault set at write 1, then at write 2
 * and so on, until a round passes without meeting the fault. A round makes the file, arms the
 * fault, runs the operation, reads failed(), disarms, and then looks at the file over a connection
 * of its own to see what was committed. The round without a fault must show the finished result.
 * An operation of five writes would thus take six rounds, the sixth proving that it can succeed.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "services/Database.h"
#include "services/Statement.h"
#include "services/UserData.h"
#include "services/UserInfo.h"
#include "tests/services/ServicesTest.h"
#include "tests/services/WriteFaults.h"

namespace {

// The player's store when a write fails part-way (a full disk), at every
// write the operation makes in turn: what was committed before stays, and
// an operation is kept whole or not at all.
class StoreFaultTest : public ServicesTest {
 protected:
  void SetUp() override {
    ServicesTest::SetUp();
    setAppVersion("1.5.2");
  }

  std::string dbPath() const { return writablePath("userdata.db"); }

  WriteFaults faults;  // disarmed but for the operation under test

  void makeFile(const std::vector<std::string>& statements) {
    std::remove(dbPath().c_str());
    // SQLite takes a journal of this name for the unfinished transaction of the file beside it.
    // One left by the round before could be rolled back into the new file, so both go.
    std::remove((dbPath() + "-journal").c_str());
    Database db;
    ASSERT_TRUE(db.open(dbPath(), Database::Mode::ReadWriteCreate));
    for (const std::string& sql : statements) ASSERT_TRUE(db.execute(sql.c_str())) << sql;
  }

  // Reads the file as the next start finds it (a journal left behind by the
  // failed write is rolled back by the first read).
  struct Found {
    int columns = 0;
    std::string version;
    std::vector<std::string> games;
    std::vector<std::string> values;
  };
  Found find(const std::vector<std::string>& keys = {}) {
    Found found;
    Database db;
    // Read and write, though find only queries: SQLite has to write to the file to roll back a
    // journal left behind.
    EXPECT_TRUE(db.open(dbPath(), Database::Mode::ReadWrite));
    Statement info(db, "PRAGMA table_info(saveTbl)");
    while (info.step() == Statement::Step::Row) found.columns++;
    // The id order is what lets the tests take front() as the oldest game and back() as the
    // newest.
    Statement games(db, "SELECT name, content FROM saveTbl ORDER BY id");
    while (games.step() == Statement::Step::Row) found.games.push_back(games.columnText(0) + "|" + games.columnText(1));
    found.version = value(db, "version");
    for (const std::string& key : keys) found.values.push_back(value(db, key));
    return found;
  }

  static std::string value(Database& db, const std::string& key) {
    Statement read(db, "SELECT value FROM defaultTbl WHERE key = ?");
    return read.bind(1, key).step() == Statement::Step::Row ? read.columnText(0) : "(none)";
  }
};

// Ends the loops if the fault keeps being met; completed is then still false and the last check of
// the test fails.
constexpr int kMostWrites = 200;

// The tables as versions up to 1.4 made them (saveTbl without its last four
// columns), and saveTbl as this version makes it.
constexpr const char* kOldSaveTbl =
    "CREATE TABLE saveTbl(id INTEGER PRIMARY KEY AUTOINCREMENT, type INTEGER, date TEXT, name TEXT, desc TEXT, "
    "result TEXT, rotation INTEGER, roleWhite INTEGER, roleBlack INTEGER, level INTEGER, white TEXT, black TEXT, "
    "content TEXT)";
constexpr const char* kSaveTbl =
    "CREATE TABLE saveTbl(id INTEGER PRIMARY KEY AUTOINCREMENT, type INTEGER, date TEXT, name TEXT, desc TEXT, "
    "result TEXT, rotation INTEGER, roleWhite INTEGER, roleBlack INTEGER, level INTEGER, white TEXT, black TEXT, "
    "content TEXT, time DEFAULT 0, step DEFAULT 0, tip DEFAULT 3, regret DEFAULT 3)";
constexpr const char* kRecordTbl =
    "CREATE TABLE recordTbl(id INTEGER PRIMARY KEY AUTOINCREMENT, type INTEGER, date TEXT, roleWhite INTEGER, "
    "roleBlack INTEGER, level INTEGER, white TEXT, black TEXT, win TEXT, content TEXT)";

TEST_F(StoreFaultTest, AMigrationCutShortKeepsTheOldGamesAndRunsWholeNextTime) {
  const std::vector<std::string> kOldFile = {kOldSaveTbl,
                                             kRecordTbl,
                                             "CREATE TABLE defaultTbl(key TEXT PRIMARY KEY, value TEXT)",
                                             "INSERT INTO defaultTbl VALUES('version', '1.4')",
                                             "INSERT INTO saveTbl(type, name, content) VALUES(4, 'first', 'fen one')",
                                             "INSERT INTO saveTbl(type, name, content) VALUES(1, 'second', 'fen two')"};
  const std::vector<std::string> kGames = {"first|fen one", "second|fen two"};
  bool completed = false;
  for (int n = 1; n <= kMostWrites && !completed; n++) {
    makeFile(kOldFile);
    {
      // Armed before the store is built, since the migration runs in its constructor.
      WriteFaults::arm(n);
      UserData store(dbPath());
      // True once n is past the last write made, which ends the loop after this round's checks.
      completed = !WriteFaults::failed();
    }
    // Only now, with the store destroyed, so that a write made while closing can be cut short too;
    // and before find, whose rollback needs working writes.
    WriteFaults::disarm();
    const Found found = find();
    EXPECT_EQ(found.games, kGames) << "write " << n;
    // A fault does not rule out 17 columns here, but they must come with the new version, as 13
    // must with the old: columns and version row change in one commit.
    if (found.columns == 17) {
      EXPECT_EQ(found.version, "1.5.2") << "write " << n;
    } else {
      EXPECT_EQ(found.columns, 13) << "no half-migrated table, write " << n;
      EXPECT_EQ(found.version, "1.4") << "write " << n;
    }
    if (completed) { EXPECT_EQ(found.columns, 17); }
    // The next start, without a fault. It has to finish a migration that was undone and leave a
    // finished one alone.
    UserData next(dbPath());
    const Found after = find();
    EXPECT_EQ(after.columns, 17) << "write " << n;
    EXPECT_EQ(after.games, kGames) << "write " << n;
  }
  EXPECT_TRUE(completed) << "the migration needs more than " << kMostWrites << " writes";
}

TEST_F(StoreFaultTest, AResultIsKeptWithItsStreaksOrNotAtAll) {
  const std::vector<std::string> kKeys = {"FightScene.WIN", "FightScene.WIN_CONT", "FightScene.LOSE_CONT"};
  bool completed = false;
  for (int n = 1; n <= kMostWrites && !completed; n++) {
    makeFile({kSaveTbl, kRecordTbl, "CREATE TABLE defaultTbl(key TEXT PRIMARY KEY, value TEXT)",
              "INSERT INTO defaultTbl VALUES('version', '1.5.2')",
              "INSERT INTO defaultTbl VALUES('FightScene.WIN', '4')",
              "INSERT INTO defaultTbl VALUES('FightScene.WIN_CONT', '2')",
              "INSERT INTO defaultTbl VALUES('FightScene.LOSE_CONT', '3')"});
    {
      // Armed before getInstance, so writes made while opening count as well as those of the
      // result.
      WriteFaults::arm(n);
      UserInfo* info = UserInfo::getInstance();
      ASSERT_NE(info, nullptr);
      info->incFightSceneWin();
      // Both singletons are dropped inside the round: the next one deletes the file and needs a
      // new store that opens the new file.
      UserInfo::resetForTesting();
      UserData::resetForTesting();
      completed = !WriteFaults::failed();
      WriteFaults::disarm();
    }
    const std::vector<std::string> values = find(kKeys).values;
    // A win takes WIN from 4 to 5 and WIN_CONT from 2 to 3 and sets LOSE_CONT back from 3 to 0. A
    // mix such as 5 2 3 would be a result saved by halves.
    const std::vector<std::string> before = {"4", "2", "3"}, after = {"5", "3", "0"};
    EXPECT_TRUE(values == before || values == after)
        << "write " << n << ": " << values[0] << " " << values[1] << " " << values[2];
    // Without this, an operation that wrote nothing would pass with the old values.
    if (completed) { EXPECT_EQ(values, after); }
  }
  EXPECT_TRUE(completed);
}

// A save tells the player "saved" from the id it gets: an id must stand for
// a row that the next start finds, and -1 for one it does not.
TEST_F(StoreFaultTest, AnInsertGivesAnIdOnlyForARowThatIsThereAfterReopening) {
  bool completed = false;
  for (int n = 1; n <= kMostWrites && !completed; n++) {
    makeFile({kSaveTbl, kRecordTbl, "CREATE TABLE defaultTbl(key TEXT PRIMARY KEY, value TEXT)",
              "INSERT INTO defaultTbl VALUES('version', '1.5.2')",
              "INSERT INTO saveTbl(type, name, content) VALUES(4, 'before', 'fen zero')"});
    int id = -1;
    {
      UserData store(dbPath());
      UserData::SaveElement game;
      game.type = UserData::SAVE_SINGLE_PLAYER;
      game.name = "new";
      game.content = std::string(3000, 'j');  // more than a page: the insert takes several writes
      // Armed after the store is open, so n counts from the insert's first write.
      WriteFaults::arm(n);
      id = store.insertSaveElement(game);
      completed = !WriteFaults::failed();
      WriteFaults::disarm();
    }
    Database db;
    ASSERT_TRUE(db.open(dbPath(), Database::Mode::ReadWrite));
    Statement row(db, "SELECT name FROM saveTbl WHERE content = ?");
    // Looked up by its content, not by id, so a row that stayed although the insert gave -1 is
    // found as well.
    const bool there = row.bind(1, std::string(3000, 'j')).step() == Statement::Step::Row;
    EXPECT_EQ(id >= 0, there) << "write " << n << ", id " << id;
    EXPECT_EQ(find().games.front(), "before|fen zero") << "write " << n;
    if (completed) { EXPECT_GT(id, 0); }
  }
  EXPECT_TRUE(completed);
}

// A kept game's rows go together or stay together, and the store's write
// check changes nothing whatever it meets.
TEST_F(StoreFaultTest, TakingRowsIsOneTransactionAndTheWriteCheckChangesNothing) {
  {
    makeFile({kSaveTbl, kRecordTbl, "CREATE TABLE defaultTbl(key TEXT PRIMARY KEY, value TEXT)"});
    UserData store(dbPath());
    EXPECT_TRUE(store.canWrite());
    WriteFaults::arm(1);
    EXPECT_FALSE(store.canWrite()) << "a disk that takes no write";
    WriteFaults::disarm();
  }
  bool completed = false;
  for (int n = 1; n <= kMostWrites && !completed; n++) {
    makeFile({kSaveTbl, kRecordTbl, "CREATE TABLE defaultTbl(key TEXT PRIMARY KEY, value TEXT)",
              "INSERT INTO defaultTbl VALUES('version', '1.5.2')",
              "INSERT INTO saveTbl(type, name, content) VALUES(6, 'a', '" + std::string(3000, 'a') + "')",
              "INSERT INTO saveTbl(type, name, content) VALUES(6, 'b', '" + std::string(3000, 'b') + "')",
              "INSERT INTO saveTbl(type, name, content) VALUES(4, 'c', 'fen')"});
    bool taken = false;
    {
      UserData store(dbPath());
      WriteFaults::arm(n);
      const bool writable = store.canWrite();
      // The answer must match what happened: false when the check met the fault, true when n lay
      // past its writes.
      EXPECT_EQ(writable, !WriteFaults::failed()) << "write " << n;
      EXPECT_EQ(store.getStringForKey("write check", "none"), "none");
      WriteFaults::arm(n);
      // A fresh file numbers its rows from 1, so these are 'a' and 'b'; 'c' has id 3 and must
      // stay.
      taken = store.takeSaveElements({1, 2});
      completed = !WriteFaults::failed();
      WriteFaults::disarm();
      EXPECT_EQ(store.wasTaken(1), !taken) << "write " << n;
      EXPECT_EQ(store.wasTaken(2), !taken) << "write " << n;
    }
    const Found found = find({"write check"});
    EXPECT_EQ(found.values, std::vector<std::string>{"(none)"});
    const std::vector<std::string>& games = found.games;
    // Two rows left would mean that one went without the other.
    EXPECT_EQ(games.size(), taken ? 1u : 3u) << "write " << n;
    EXPECT_EQ(games.back(), "c|fen") << "write " << n;
    if (completed) { EXPECT_TRUE(taken); }
  }
  EXPECT_TRUE(completed);
}

}  // namespace
