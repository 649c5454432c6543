/*
 * Drives the store, mostly through its singleton, on a real file in the fixture's writable
 * directory, and checks what its queries give back, what it logs and what a second connection
 * finds in the file. Tests of older or damaged files write the file first and only then call
 * getInstance, because opening is what creates, migrates or reports. To open again within a test,
 * the singleton is reset before the file is replaced; otherwise getInstance would hand back the
 * store already open.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "platform/Log.h"
#include "services/Database.h"
#include "services/Statement.h"
#include "services/UserData.h"
#include "tests/services/ServicesTest.h"

using platform::LogCapture;

namespace {

// saveTbl as versions up to 1.4 made it: without time, step, tip, regret.
constexpr const char* kOldSaveTbl =
    "CREATE TABLE saveTbl(id INTEGER PRIMARY KEY AUTOINCREMENT, type INTEGER, date TEXT, name TEXT, desc TEXT, "
    "result TEXT, rotation INTEGER, roleWhite INTEGER, roleBlack INTEGER, level INTEGER, white TEXT, black TEXT, "
    "content TEXT)";

class UserDataTest : public ServicesTest {
 protected:
  void SetUp() override {
    ServicesTest::SetUp();
    setAppVersion("1.5.2");
  }

  std::string dbPath() const { return writablePath("userdata.db"); }

  // Writes a file with raw statements, as another version of the game would.
  void makeFile(const std::vector<std::string>& statements) {
    // Adds to a file that is already there, so a test that makes a second file removes the first.
    Database db;
    ASSERT_TRUE(db.open(dbPath(), Database::Mode::ReadWriteCreate));
    for (const std::string& sql : statements) ASSERT_TRUE(db.execute(sql.c_str())) << sql;
  }

  std::vector<std::string> columnsOf(const char* table) {
    Database db;
    db.open(dbPath(), Database::Mode::ReadOnly);
    Statement info(db, (std::string("PRAGMA table_info(") + table + ")").c_str());
    std::vector<std::string> names;
    while (info.step() == Statement::Step::Row) names.push_back(info.columnText(1));
    return names;
  }

  std::vector<UserData::SaveElement> saved(UserData& store) {
    std::vector<UserData::SaveElement> rows;
    store.querySaveTbl(rows);
    return rows;
  }

  // Time, step, tip and regret differ from the 0, 0, 3 and 3 that a row gets without them, so a
  // field the store fails to write shows in the comparison. Id and date are left out, as the store
  // gives them itself.
  static UserData::SaveElement game(const std::string& name, int type = UserData::SAVE_SINGLE_PLAYER) {
    UserData::SaveElement e;
    e.type = type;
    e.name = name;
    e.desc = "desc of " + name;
    e.result = "1-0";
    e.rotation = 1;
    e.roleWhite = 0;
    e.roleBlack = 1;
    e.level = 5;
    e.white = "Red";
    e.black = "Black";
    e.content = "rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR w";
    e.time = 95;
    e.step = 12;
    e.tip = 1;
    e.regret = 2;
    return e;
  }
};

// The order counts too: the migration adds its four columns at the end, and a migrated table must
// list the same as a new one.
const std::vector<std::string> kSaveColumns = {"id",       "type",      "date",      "name",  "desc",  "result",
                                               "rotation", "roleWhite", "roleBlack", "level", "white", "black",
                                               "content",  "time",      "step",      "tip",   "regret"};

}  // namespace

TEST_F(UserDataTest, FirstStartCreatesTheTablesAndStoresTheVersion) {
  // The capture has to stand before getInstance, whose opening writes the path line. Comparing the
  // whole list, not one line, rules out a migration message.
  LogCapture log;
  UserData* store = UserData::getInstance();
  ASSERT_NE(store, nullptr);
  EXPECT_TRUE(store->isHealthy());
  EXPECT_EQ(log.lines(), std::vector<std::string>{"db path: " + dbPath()}) << "no migration on a new file";
  EXPECT_EQ(columnsOf("saveTbl"), kSaveColumns);
  EXPECT_EQ(columnsOf("recordTbl"), (std::vector<std::string>{"id", "type", "date", "roleWhite", "roleBlack", "level",
                                                              "white", "black", "win", "content"}));
  EXPECT_EQ(columnsOf("defaultTbl"), (std::vector<std::string>{"key", "value"}));
  EXPECT_EQ(store->getStringForKey("version", "none"), "1.5.2");
  EXPECT_EQ(UserData::getInstance(), store);
}

TEST_F(UserDataTest, AnOldFileGainsTheFourColumnsAndKeepsItsGames) {
  makeFile({kOldSaveTbl, "CREATE TABLE defaultTbl(key TEXT PRIMARY KEY, value TEXT)",
            "INSERT INTO defaultTbl VALUES('version', '1.4')",
            "INSERT INTO saveTbl(type, date, name, content) VALUES(4, '2015-03-01 10:00:00', 'old game', 'x')"});
  LogCapture log;
  UserData* store = UserData::getInstance();
  EXPECT_TRUE(log.contains("Update userdata.db from version:1.4 to version:1.5.2"));
  EXPECT_EQ(columnsOf("saveTbl"), kSaveColumns);
  const auto rows = saved(*store);
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].name, "old game");
  EXPECT_EQ(rows[0].date, "2015-03-01 10:00:00");
  EXPECT_EQ(rows[0].time, 0);
  EXPECT_EQ(rows[0].step, 0);
  EXPECT_EQ(rows[0].tip, 3);
  EXPECT_EQ(rows[0].regret, 3);
  EXPECT_EQ(store->getStringForKey("version", ""), "1.5.2");
  EXPECT_GT(store->insertSaveElement(game("new game")), rows[0].id) << "the migrated table takes new games";
}

// The real columns decide: a version row that is missing, wrong or says a
// newer version must neither leave an old table short nor fail on a new one.
TEST_F(UserDataTest, MigrationFollowsTheColumnsNotTheVersionText) {
  struct Case {
    const char* storedVersion;  // nullptr: no "version" row
    bool oldTable;
    bool migrates;
  };
  // "2.0.1" on an old table must migrate although it is above 1.5.2, and "1.4" on a new table must
  // not although it is below. A comparison of versions would get both wrong.
  const Case cases[] = {
      {"1.4", true, true},   {"1.04", true, true},  {"beta", true, true},  {nullptr, true, true},   {"1.5", true, true},
      {"2.0.1", true, true}, {"1.4", false, false}, {"1.5", false, false}, {nullptr, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.storedVersion ? c.storedVersion : "(none)") + (c.oldTable ? " old" : " new"));
    // Closes the store of the case before; if only the file were deleted, getInstance would go on
    // returning that store.
    UserData::resetForTesting();
    std::filesystem::remove(dbPath());
    std::vector<std::string> setup = {c.oldTable ? kOldSaveTbl
                                                 : "CREATE TABLE saveTbl(id INTEGER PRIMARY KEY "
                                                   "AUTOINCREMENT, type INTEGER, date TEXT, name TEXT, "
                                                   "desc TEXT, result TEXT, rotation INTEGER, roleWhite "
                                                   "INTEGER, roleBlack INTEGER, level INTEGER, white "
                                                   "TEXT, black TEXT, content TEXT, time INTEGER, step "
                                                   "INTEGER, tip INTEGER, regret INTEGER)",
                                      "CREATE TABLE defaultTbl(key TEXT PRIMARY KEY, value TEXT)"};
    if (c.storedVersion)
      setup.push_back(std::string("INSERT INTO defaultTbl VALUES('version', '") + c.storedVersion + "')");
    makeFile(setup);
    LogCapture log;
    UserData* store = UserData::getInstance();
    bool logged = false;
    for (const std::string& line : log.lines()) logged = logged || line.rfind("Update userdata.db from", 0) == 0;
    EXPECT_EQ(logged, c.migrates);
    EXPECT_EQ(columnsOf("saveTbl"), kSaveColumns);
    EXPECT_EQ(store->getStringForKey("version", ""), "1.5.2");
    EXPECT_GT(store->insertSaveElement(game("g")), 0);
  }
}

TEST_F(UserDataTest, TheSameVersionOpeningTwiceMigratesOnce) {
  makeFile({kOldSaveTbl, "CREATE TABLE defaultTbl(key TEXT PRIMARY KEY, value TEXT)",
            "INSERT INTO defaultTbl VALUES('version', '1.3')"});
  {
    LogCapture log;
    UserData::getInstance();
    EXPECT_EQ(log.count("Update userdata.db from version:1.3 to version:1.5.2"), 1);
  }
  // Makes getInstance open the file again. The columns are there by now, so the path line is the
  // only one expected.
  UserData::resetForTesting();
  LogCapture log;
  UserData::getInstance();
  EXPECT_EQ(log.lines(), std::vector<std::string>{"db path: " + dbPath()});
}

TEST_F(UserDataTest, SavedGamesRoundTripWithEveryField) {
  UserData* store = UserData::getInstance();
  // The quotes, the percent sign and the SQL after them would break a statement or format string
  // built from the text; the name must come back unchanged.
  UserData::SaveElement e = game("it's 100% \"mine\"; DROP TABLE saveTbl; --");
  e.id = 77;             // ignored on insert
  e.date = "yesterday";  // written by the store
  const int id = store->insertSaveElement(e);
  ASSERT_GT(id, 0);
  auto rows = saved(*store);
  ASSERT_EQ(rows.size(), 1u);
  const UserData::SaveElement& r = rows[0];
  EXPECT_EQ(r.id, id);
  EXPECT_TRUE(std::regex_match(r.date, std::regex(R"(\d{4}-\d\d-\d\d \d\d:\d\d:\d\d)"))) << r.date;
  EXPECT_EQ(r.name, e.name);
  EXPECT_EQ(r.desc, e.desc);
  EXPECT_EQ(r.result, e.result);
  EXPECT_EQ(std::vector<int>({r.type, r.rotation, r.roleWhite, r.roleBlack, r.level, r.time, r.step, r.tip, r.regret}),
            std::vector<int>({4, 1, 0, 1, 5, 95, 12, 1, 2}));
  EXPECT_EQ(r.white, "Red");
  EXPECT_EQ(r.black, "Black");
  EXPECT_EQ(r.content, e.content);

  // A copy, because r refers into rows, which is cleared below. It keeps the id of r, by which the
  // update finds its row.
  UserData::SaveElement changed = r;
  changed.name = "renamed";
  changed.type = UserData::SAVE_FIGHT_RUNNING;
  changed.tip = 0;
  EXPECT_TRUE(store->updateSaveElement(changed));
  rows.clear();
  store->querySaveTbl(rows);
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].name, "renamed");
  EXPECT_EQ(rows[0].type, UserData::SAVE_FIGHT_RUNNING);
  EXPECT_EQ(rows[0].tip, 0);
  EXPECT_EQ(rows[0].id, id);
}

TEST_F(UserDataTest, ListsComeInAscendingIdAndAreAppended) {
  UserData* store = UserData::getInstance();
  std::vector<UserData::SaveElement> rows(1);
  rows[0].name = "already there";
  store->querySaveTbl(rows);
  EXPECT_EQ(rows.size(), 1u) << "an empty table leaves the vector unchanged";
  std::vector<int> ids;
  for (const char* name : {"a", "b", "c", "d"}) ids.push_back(store->insertSaveElement(game(name)));
  store->deleteSaveElement(ids[1]);
  auto b = game("b again");
  store->insertSaveElement(b);
  store->querySaveTbl(rows);
  // The four games get ids 1 to 4 and the second is deleted, so "b again" gets 5. The query adds
  // 1, 3, 4 and 5 after the element that was there, which makes five.
  ASSERT_EQ(rows.size(), 5u);
  EXPECT_EQ(rows[0].name, "already there");
  // Starts at 2 because the first element never came from the table and its id means nothing here.
  for (size_t i = 2; i < rows.size(); ++i) EXPECT_LT(rows[i - 1].id, rows[i].id);
  EXPECT_EQ(rows[4].name, "b again") << "ids are never reused";
}

TEST_F(UserDataTest, DeletingAMissingRowChangesNothingAndLogsNothing) {
  UserData* store = UserData::getInstance();
  store->insertSaveElement(game("kept"));
  LogCapture log;
  // A DELETE that matches no row is no error in SQL, so the answer is true; it does not tell that
  // a row was there.
  EXPECT_TRUE(store->deleteSaveElement(12345));
  EXPECT_TRUE(log.lines().empty());
  EXPECT_EQ(saved(*store).size(), 1u);
  EXPECT_TRUE(store->clearSaveTbl());
  EXPECT_TRUE(saved(*store).empty());
}

TEST_F(UserDataTest, AFailedInsertIsReportedNotAnnounced) {
  UserData* store = UserData::getInstance();
  Database side;
  ASSERT_TRUE(side.open(dbPath(), Database::Mode::ReadWrite));
  // The trigger sits in the file, so it also stops inserts from the store's own connection. It
  // makes one table refuse new rows while the others go on working.
  ASSERT_TRUE(side.execute("CREATE TRIGGER refuse BEFORE INSERT ON saveTbl BEGIN SELECT RAISE(ABORT, 'full'); END"));
  LogCapture log;
  EXPECT_EQ(store->insertSaveElement(game("lost")), -1);
  EXPECT_TRUE(log.contains("Error in insertSaveElement()"));
  EXPECT_EQ(store->insertRecordElement(UserData::RecordElement()), 1) << "other tables are unaffected";
}

TEST_F(UserDataTest, RecordTableOperations) {
  UserData* store = UserData::getInstance();
  UserData::RecordElement r;
  r.type = 2;
  r.roleWhite = 1;
  r.level = 3;
  r.white = "w";
  r.black = "b";
  r.win = "red";
  r.content = "moves";
  // The same record twice: they are two rows that only the id tells apart, so deleting first must
  // leave second.
  const int first = store->insertRecordElement(r);
  const int second = store->insertRecordElement(r);
  std::vector<UserData::RecordElement> rows;
  store->queryRecordTbl(rows);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].id, first);
  EXPECT_EQ(rows[0].win, "red");
  EXPECT_EQ(rows[0].content, "moves");
  EXPECT_EQ(rows[0].level, 3);
  EXPECT_FALSE(rows[0].date.empty());
  EXPECT_TRUE(store->deleteRecordElement(first));
  rows.clear();
  store->queryRecordTbl(rows);
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].id, second);
  EXPECT_TRUE(store->clearRecordTbl());
  rows.clear();
  store->queryRecordTbl(rows);
  EXPECT_TRUE(rows.empty());
}

TEST_F(UserDataTest, KeysReadAsTheirLeadingIntegerOrTheDefault) {
  UserData* store = UserData::getInstance();
  struct Case {
    const char* stored;  // nullptr: missing
    int expected;
  };
  // The default is only for a missing key. A stored text without a leading number, such as "abc",
  // reads as 0, and one beyond the range of int stops at its limit: 99999999999 gives 2147483647.
  const Case cases[] = {{nullptr, -9},
                        {"12abc", 12},
                        {"abc", 0},
                        {"-7", -7},
                        {"+5", 5},
                        {"", 0},
                        {"99999999999", 2147483647},
                        {"-99999999999", -2147483647 - 1},
                        {" 8", 8}};
  for (const Case& c : cases) {
    if (c.stored) store->setStringForKey("k", c.stored);
    else store->setStringForKey("other", "1");
    EXPECT_EQ(store->getIntegerForKey(c.stored ? "k" : "missing", -9), c.expected) << (c.stored ? c.stored : "missing");
  }
  EXPECT_TRUE(store->setIntegerForKey("n", -42));
  EXPECT_EQ(store->getStringForKey("n", ""), "-42");
  EXPECT_TRUE(store->setIntegerForKey("n", 7));
  EXPECT_EQ(store->getIntegerForKey("n", 0), 7) << "a set replaces the earlier value";
  store->setStringForKey("empty", "");
  EXPECT_EQ(store->getStringForKey("empty", "default"), "") << "an empty text is a value";
  EXPECT_EQ(store->getStringForKey("absent", "default"), "default");
  store->setStringForKey("it's; 50%", "v'; DROP TABLE defaultTbl; --");
  EXPECT_EQ(store->getStringForKey("it's; 50%", ""), "v'; DROP TABLE defaultTbl; --");
}

TEST_F(UserDataTest, AnEmptyPathWorksInMemory) {
  {
    UserData store("");
    EXPECT_TRUE(store.isHealthy());
    store.setIntegerForKey("x", 1);
    EXPECT_EQ(store.getIntegerForKey("x", 0), 1);
    EXPECT_GT(store.insertSaveElement(game("m")), 0);
  }
  // Checked after the store is gone: neither a database nor a journal may have been put in the
  // fixture's directory.
  EXPECT_TRUE(std::filesystem::is_empty(writable.path()));
}

// A saveTbl of the wrong shape (here a view another program left) must be
// read as far as it goes and never crash: 13 columns read with the
// running-game defaults, fewer stop the query with its error.
TEST_F(UserDataTest, RowsOfTheWrongShape) {
  // Thirteen columns, of which only the first is given a name, so the rows are read by position:
  // 'c' is the thirteenth and comes back as content. SQLite cannot add columns to a view, so the
  // migration cannot mend this shape.
  makeFile({"CREATE VIEW saveTbl AS SELECT 1 AS id, 4, 'd', 'n', 'de', 'r', 0, 0, 1, 2, 'w', 'b', 'c'"});
  {
    UserData* store = UserData::getInstance();
    const auto rows = saved(*store);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].content, "c");
    EXPECT_EQ(std::vector<int>({rows[0].time, rows[0].step, rows[0].tip, rows[0].regret}),
              std::vector<int>({0, 0, 3, 3}));
  }
  UserData::resetForTesting();
  std::filesystem::remove(dbPath());
  makeFile({"CREATE VIEW saveTbl AS SELECT 1 AS id, 2 AS type"});
  UserData* store = UserData::getInstance();
  LogCapture log;
  std::vector<UserData::SaveElement> rows;
  store->querySaveTbl(rows);
  EXPECT_TRUE(rows.empty());
  EXPECT_EQ(log.lines(), (std::vector<std::string>{"argc<13", "Error in querySaveTbl()"}));
}

namespace {

// Binary mode keeps the bytes as they are on disk, without newline changes. A file that cannot be
// opened reads as an empty text.
std::string fileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

// A damaged store is the player's: it is reported, read where it can be,
// never written to, deleted or made anew.
TEST_F(UserDataTest, ADamagedFileIsReportedAndLeftAsItIs) {
  {
    UserData store(dbPath());
    store.setIntegerForKey("UserLevel", 6);
    // 300 names of 500 letters make some 150,000 bytes, well over the 40000 asserted below, so a
    // cut at one third takes away pages with rows.
    for (int i = 0; i < 300; ++i) store.insertSaveElement(game(std::string(500, 'a' + i % 26)));
  }
  const std::string whole = fileBytes(dbPath());
  ASSERT_GT(whole.size(), 40000u);
  struct Case {
    const char* what;
    std::string bytes;
  };
  // Three kinds of damage: a header that promises more pages than follow, bytes without SQLite's
  // signature, and the 100-byte SQLite header with nothing after it.
  const Case cases[] = {
      {"truncated", whole.substr(0, whole.size() / 3)},
      {"not a database", std::string(4096, 'z')},
      {"header only", whole.substr(0, 100)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    UserData::resetForTesting();
    { std::ofstream(dbPath(), std::ios::binary | std::ios::trunc) << c.bytes; }
    LogCapture log;
    UserData* store = UserData::getInstance();
    ASSERT_NE(store, nullptr);
    EXPECT_FALSE(store->isHealthy());
    EXPECT_TRUE(log.contains("Error initializing DB"));
    EXPECT_EQ(store->getIntegerForKey("FightScene.WIN", 3), 3);
    std::vector<UserData::SaveElement> rows;
    // No row count is expected: how far the rows can be read depends on the damage, and the call
    // only has to return.
    store->querySaveTbl(rows);
    EXPECT_EQ(store->insertSaveElement(game("x")), -1);
    store->setIntegerForKey("UserLevel", 0);
    // Compared after an insert and a set were tried, so it covers these as well as the opening.
    EXPECT_EQ(fileBytes(dbPath()), c.bytes) << "nothing written, nothing recreated";
  }
}
