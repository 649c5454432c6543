/*
 * Keeps saved games, game records and key/value settings in one SQLite file, reached through the
 * single connection _db. The constructor opens and checks the file, and only a file that passes
 * goes on to createTable and then migrate, in that order, because migrate inspects saveTbl and
 * writes to defaultTbl. Rows travel as SaveElement and RecordElement, read and bound by position,
 * so the SQL texts and the index numbers must change together. Writers report failure by their
 * return value and a log line; writeTogether groups several of them into one transaction.
 */
#include "services/UserData.h"

#include <new>

#include "platform/FileUtils.h"
#include "platform/HostDevice.h"
#include "platform/Log.h"
#include "services/NumberText.h"
#include "services/Statement.h"
#include "services/Transaction.h"

using platform::Log;

LazySingleton<UserData> UserData::s_userData;

namespace {

// The column order is a contract with readSaveRow, which reads SELECT * by index. IF NOT EXISTS
// leaves an older, shorter table as it is; migrate adds what it lacks. AUTOINCREMENT keeps SQLite
// from giving a deleted row's id to a new one, so an id remembered in _taken cannot come to mean
// another game.
constexpr const char* kCreateSaveTbl =
    "CREATE TABLE IF NOT EXISTS saveTbl(id INTEGER PRIMARY KEY AUTOINCREMENT, type INTEGER, date TEXT, name TEXT, "
    "desc TEXT, result TEXT, rotation INTEGER, roleWhite INTEGER, roleBlack INTEGER, level INTEGER, white TEXT, "
    "black TEXT, content TEXT, time INTEGER, step INTEGER, tip INTEGER, regret INTEGER)";
constexpr const char* kCreateRecordTbl =
    "CREATE TABLE IF NOT EXISTS recordTbl(id INTEGER PRIMARY KEY AUTOINCREMENT, type INTEGER, date TEXT, "
    "roleWhite INTEGER, roleBlack INTEGER, level INTEGER, white TEXT, black TEXT, win TEXT, content TEXT)";
// The primary key on key is what lets the INSERT OR REPLACE in setValue overwrite a setting
// instead of adding a second row for it.
constexpr const char* kCreateDefaultTbl = "CREATE TABLE IF NOT EXISTS defaultTbl(key TEXT PRIMARY KEY, value TEXT)";

// The four running-game columns files of versions up to 1.4 lack, with the
// statement that adds each (the defaults are what their old rows read as).
struct AddedColumn {
  const char* name;
  const char* statement;
};
// SQLite appends an added column at the end, so this order matters: a 13-column table gets time at
// index 13, step at 14, tip at 15 and regret at 16, where readSaveRow looks for them.
constexpr AddedColumn kAddedColumns[] = {
    {"time", "ALTER TABLE saveTbl ADD COLUMN time DEFAULT 0"},
    {"step", "ALTER TABLE saveTbl ADD COLUMN step DEFAULT 0"},
    {"tip", "ALTER TABLE saveTbl ADD COLUMN tip DEFAULT 3"},
    {"regret", "ALTER TABLE saveTbl ADD COLUMN regret DEFAULT 3"},
};

// The columns id to content make 13; the four entries of kAddedColumns bring the table to 17.
constexpr int kSaveColumnsBefore15 = 13;
constexpr int kSaveColumns = 17;
constexpr int kRecordColumns = 10;

void readSaveRow(const Statement& row, UserData::SaveElement& e) {
  e.id = row.columnLeadingInt(0);
  e.type = row.columnLeadingInt(1);
  e.date = row.columnText(2);
  e.name = row.columnText(3);
  e.desc = row.columnText(4);
  e.result = row.columnText(5);
  e.rotation = row.columnLeadingInt(6);
  e.roleWhite = row.columnLeadingInt(7);
  e.roleBlack = row.columnLeadingInt(8);
  e.level = row.columnLeadingInt(9);
  e.white = row.columnText(10);
  e.black = row.columnText(11);
  e.content = row.columnText(12);
  // A short row still turns up when migrate did not run or was rolled back. Anything below 17
  // columns counts as old: a row of 15 gets all four defaults, even for the columns it has. The
  // values match the defaults in kAddedColumns, so a game reads the same before and after the
  // migration.
  if (row.columnCount() >= kSaveColumns) {
    e.time = row.columnLeadingInt(13);
    e.step = row.columnLeadingInt(14);
    e.tip = row.columnLeadingInt(15);
    e.regret = row.columnLeadingInt(16);
  } else {
    e.time = 0;
    e.step = 0;
    e.tip = 3;
    e.regret = 3;
  }
}

// Reads index 9 without a check of its own; queryRecordTbl has made sure of exactly 10 columns
// before the call.
void readRecordRow(const Statement& row, UserData::RecordElement& e) {
  e.id = row.columnLeadingInt(0);
  e.type = row.columnLeadingInt(1);
  e.date = row.columnText(2);
  e.roleWhite = row.columnLeadingInt(3);
  e.roleBlack = row.columnLeadingInt(4);
  e.level = row.columnLeadingInt(5);
  e.white = row.columnText(6);
  e.black = row.columnText(7);
  e.win = row.columnText(8);
  e.content = row.columnText(9);
}

// Runs an INSERT ... RETURNING id and gives the new id, or -1. The id comes
// from the statement itself, not from the connection's last insert row id,
// which the other thread sharing the connection may have moved meanwhile.
int insertReturningId(Statement& insert) {
  if (insert.step() != Statement::Step::Row) return -1;
  const int64_t id = insert.columnInt64(0);
  // Outside a transaction SQLite commits when the statement ends, not when it hands out the row,
  // so the id counts as stored only once the run to the end has succeeded too.
  if (!insert.run()) return -1;
  return static_cast<int>(id);
}

// "ok" for a sound file, else what SQLite found wrong.
std::string quickCheck(const Database& db) {
  Statement check(db, "PRAGMA quick_check");
  // A file that is no database at all fails the step itself; the connection's error text then
  // serves as the verdict. Of several findings only the first row is reported.
  if (check.step() != Statement::Step::Row) return db.errorMessage();
  return check.columnText(0);
}

}  // namespace

UserData* UserData::getInstance() {
  return s_userData.get([] {
    const std::string path = platform::FileUtils::getInstance()->getWritablePath() + "userdata.db";
    Log::write("db path: %s", path.c_str());
    // Gives null when memory runs out, so callers test the pointer. A store whose file could not
    // be opened is still a valid object, and isHealthy() tells the difference.
    UserData* made = new (std::nothrow) UserData(path);
    return made;
  });
}

void UserData::resetForTesting() { s_userData.reset(); }

UserData::UserData(const std::string& path) {
  // Stopping here keeps the CREATE and ALTER statements away from a file that failed the check.
  if (!openChecked(path.empty() ? ":memory:" : path)) return;
  createTable();
  migrate();
}

UserData::~UserData() = default;

bool UserData::openChecked(const std::string& path) {
  // A missing file is created, and an empty database passes the check as "ok", so the first start
  // takes the same path as later ones.
  if (!_db.open(path, Database::Mode::ReadWriteCreate)) {
    Log::write("Error initializing DB");
    Log::write("userdata.db: %s", _db.errorMessage().c_str());
    return false;
  }
  // SQLite reads a file lazily, so damage shows only at the first
  // statement. Look now, before anything is written: a damaged store is
  // kept as it is, for reading what is left, and never written to.
  const std::string verdict = quickCheck(_db);
  if (verdict == "ok") {
    _healthy = true;
    return true;
  }
  Log::write("Error initializing DB");
  Log::write("userdata.db is damaged (%s); it is left untouched and opened read-only", verdict.c_str());
  // The check's statement ended with quickCheck, so it no longer holds the old connection.
  // Read-only mode makes SQLite itself refuse writes, which the setters then report as ordinary
  // failures. _healthy stays false, so canWrite gives up at once.
  _db.open(path, Database::Mode::ReadOnly);
  return false;
}

void UserData::createTable() {
  struct Create {
    const char* sql;
    const char* error;
  };
  static constexpr Create kCreates[] = {
      {kCreateSaveTbl, "Error in CREATE TABLE saveTbl"},
      {kCreateRecordTbl, "Error in CREATE TABLE recordTbl"},
      {kCreateDefaultTbl, "Error in CREATE TABLE defaultTbl"},
  };
  // A table that cannot be created is logged and the next one still tried, so one failure does not
  // take the others with it.
  for (const Create& create : kCreates) {
    Statement statement(_db, create.sql);
    if (!statement.run()) Log::write("%s", create.error);
  }
}

// Each result row describes one column, with its name at index 1. A missing table is no error to
// SQLite but gives no rows, hence an empty list.
std::vector<std::string> UserData::saveTableColumns() {
  std::vector<std::string> names;
  Statement info(_db, "PRAGMA table_info(saveTbl)");
  while (info.step() == Statement::Step::Row) names.push_back(info.columnText(1));
  return names;
}

void UserData::migrate() {
  const std::string appVersion = platform::HostDevice::getInstance().getVersion();
  // The stored text serves only the log line below. In a new file the row is missing, so the
  // current version stands in for it.
  const std::string stored = getStringForKey("version", appVersion);
  // The columns themselves decide, not the stored version text alone: a
  // missing or wrong "version" row must neither leave an old table short
  // nor make the statements run twice.
  const std::vector<std::string> columns = saveTableColumns();
  if (columns.empty()) return;  // no saveTbl to mend: createTable has logged why
  // The new columns and the version row are kept together or not at all, so
  // a migration cut short (a full disk) leaves the file as it was and runs
  // whole on the next start.
  bool added = false;
  // ALTER TABLE obeys transactions in SQLite, so a false from any step takes back the columns
  // already added. With 13 columns all four statements run; with 17 none does and only the version
  // row is written.
  const bool migrated = writeTogether([&] {
    for (const AddedColumn& column : kAddedColumns) {
      bool present = false;
      for (const std::string& name : columns) present = present || name == column.name;
      if (present) continue;
      if (!_db.execute(column.statement)) return false;
      added = true;
    }
    return setStringForKey("version", appVersion);
  });
  if (!migrated) {
    Log::write("Error in migrate()");
    return;
  }
  if (added) Log::write("Update userdata.db from version:%s to version:%s", stored.c_str(), appVersion.c_str());
}

bool UserData::writeTogether(const std::function<bool()>& writes) {
  Transaction transaction(_db);
  if (!transaction.active()) return false;
  // The commit is reached only when writes() gave true; otherwise the transaction goes out of
  // scope uncommitted and is rolled back.
  return writes() && transaction.commit();
}

bool UserData::canWrite() {
  // A damaged or unopened store is turned down before any transaction is begun on it.
  if (!_healthy) return false;
  Transaction probe(_db);
  if (!probe.active()) return false;
  // The journal takes the page before it changes, so a full disk or a
  // folder where no journal can be made fails here, before anything of the
  // player's is at stake; the destructor rolls the row back.
  return setValue("write check", std::string(64, '-'), "UserData: the store cannot be written");
}

bool UserData::takeSaveElements(const std::vector<int>& ids) {
  // Nothing to delete counts as success, even when the store cannot be written.
  if (ids.empty()) return true;
  const bool deleted = writeTogether([&] {
    // The first failure ends the loop and rolls back the deletions before it. With ids 4, 5 and 6
    // and a failure at 5, all three rows stay in the file and all three ids go into _taken.
    for (int id : ids)
      if (!deleteSaveElement(id)) return false;
    return true;
  });
  if (deleted) return true;
  // Both threads may come here, and std::set must not be read while it changes. Ids are only
  // added, so they stay taken for the life of the store.
  std::lock_guard<std::mutex> lock(_takenMutex);
  _taken.insert(ids.begin(), ids.end());
  return false;
}

// True only for ids whose deletion failed. Ids that were deleted give false, as their rows no
// longer turn up in a query.
bool UserData::wasTaken(int id) const {
  std::lock_guard<std::mutex> lock(_takenMutex);
  return _taken.count(id) != 0;
}

// The exchange reads the old flag and sets it in one atomic step, so of two threads asking
// together just one gets true.
bool UserData::claimCannotWriteNotice() { return !_cannotWriteTold.exchange(true); }

// After an error the rows read so far stay in `out`, so a caller gets what could still be read
// from a damaged file.
void UserData::querySaveTbl(std::vector<SaveElement>& out) {
  Statement query(_db, "SELECT * FROM saveTbl ORDER BY id");
  for (;;) {
    const Statement::Step step = query.step();
    if (step == Statement::Step::Done) return;
    if (step == Statement::Step::Error) break;
    if (query.columnCount() < kSaveColumnsBefore15) {
      Log::write("argc<13");
      break;
    }
    SaveElement element;
    readSaveRow(query, element);
    out.push_back(std::move(element));
  }
  Log::write("Error in querySaveTbl()");
}

int UserData::insertSaveElement(SaveElement e) {
  Statement insert(_db,
                   "INSERT INTO saveTbl(type, date, name, desc, result, rotation, roleWhite, roleBlack, level, "
                   "white, black, content, time, step, tip, regret) "
                   "VALUES(?, datetime('now', 'localtime'), ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?) RETURNING id");
  // SQLite fills in date, so 15 parameters serve 16 columns and parameter 2 is already name. e.id
  // is not used; the new id comes back from RETURNING.
  insert.bind(1, e.type).bind(2, e.name).bind(3, e.desc).bind(4, e.result).bind(5, e.rotation);
  insert.bind(6, e.roleWhite).bind(7, e.roleBlack).bind(8, e.level).bind(9, e.white).bind(10, e.black);
  insert.bind(11, e.content).bind(12, e.time).bind(13, e.step).bind(14, e.tip).bind(15, e.regret);
  const int id = insertReturningId(insert);
  if (id < 0) Log::write("Error in insertSaveElement()");
  return id;
}

bool UserData::updateSaveElement(SaveElement e) {
  Statement update(_db,
                   "UPDATE saveTbl SET type = ?, date = datetime('now', 'localtime'), name = ?, desc = ?, "
                   "result = ?, rotation = ?, roleWhite = ?, roleBlack = ?, level = ?, white = ?, black = ?, "
                   "content = ?, time = ?, step = ?, tip = ?, regret = ? WHERE id = ?");
  update.bind(1, e.type).bind(2, e.name).bind(3, e.desc).bind(4, e.result).bind(5, e.rotation);
  update.bind(6, e.roleWhite).bind(7, e.roleBlack).bind(8, e.level).bind(9, e.white).bind(10, e.black);
  update.bind(11, e.content).bind(12, e.time).bind(13, e.step).bind(14, e.tip).bind(15, e.regret);
  // Parameters 1 to 15 follow the same order as in insertSaveElement, and the id comes last for
  // the WHERE clause. An id without a row changes nothing and is no error to SQLite.
  update.bind(16, e.id);
  if (update.run()) return true;
  Log::write("Error in updateSaveElement()");
  return false;
}

bool UserData::deleteSaveElement(int id) {
  Statement remove(_db, "DELETE FROM saveTbl WHERE id = ?");
  if (remove.bind(1, id).run()) return true;
  Log::write("Error in deleteSaveElement()");
  return false;
}

// The AUTOINCREMENT counter outlives the rows, so new games go on from the last id instead of
// starting at 1 again.
bool UserData::clearSaveTbl() {
  if (_db.execute("DELETE FROM saveTbl")) return true;
  Log::write("Error in clearSaveTbl()");
  return false;
}

void UserData::queryRecordTbl(std::vector<RecordElement>& out) {
  Statement query(_db, "SELECT * FROM recordTbl ORDER BY id");
  for (;;) {
    const Statement::Step step = query.step();
    if (step == Statement::Step::Done) return;
    if (step == Statement::Step::Error) break;
    // The count must match exactly, unlike in querySaveTbl, because migrate never adds columns to
    // this table.
    if (query.columnCount() != kRecordColumns) {
      Log::write("argc!=10");
      break;
    }
    RecordElement element;
    readRecordRow(query, element);
    out.push_back(std::move(element));
  }
  Log::write("Error in queryRecordTbl()");
}

int UserData::insertRecordElement(RecordElement e) {
  Statement insert(_db,
                   "INSERT INTO recordTbl(type, date, roleWhite, roleBlack, level, white, black, win, content) "
                   "VALUES(?, datetime('now', 'localtime'), ?, ?, ?, ?, ?, ?, ?) RETURNING id");
  // As with saved games, date has no parameter: 8 values are bound for 9 columns.
  insert.bind(1, e.type).bind(2, e.roleWhite).bind(3, e.roleBlack).bind(4, e.level);
  insert.bind(5, e.white).bind(6, e.black).bind(7, e.win).bind(8, e.content);
  const int id = insertReturningId(insert);
  if (id < 0) Log::write("Error in insertRecordElement()");
  return id;
}

bool UserData::deleteRecordElement(int id) {
  Statement remove(_db, "DELETE FROM recordTbl WHERE id = ?");
  if (remove.bind(1, id).run()) return true;
  Log::write("Error in deleteRecordElement()");
  return false;
}

bool UserData::clearRecordTbl() {
  if (_db.execute("DELETE FROM recordTbl")) return true;
  Log::write("Error in clearRecordTbl()");
  return false;
}

// Touches `value` only when the row is found. A failed read looks the same as a missing key, so
// both getters then fall back to the caller's default.
bool UserData::readKey(const std::string& key, std::string& value) {
  Statement query(_db, "SELECT value FROM defaultTbl WHERE key = ?");
  if (query.bind(1, key).step() != Statement::Step::Row) return false;
  if (query.columnCount() != 1) {
    Log::write("argc!=1");
    return false;
  }
  value = query.columnText(0);
  return true;
}

int UserData::getIntegerForKey(const std::string& key, int defaultValue) {
  std::string value;
  if (!readKey(key, value)) return defaultValue;
  // The default covers only a missing or unreadable row; a stored text goes through leadingInt
  // whatever it holds.
  return NumberText::leadingInt(value);
}

bool UserData::setIntegerForKey(const std::string& key, int value) {
  return setValue(key, std::to_string(value), "Error in setIntegerForKey()");
}

std::string UserData::getStringForKey(const std::string& key, const std::string& defaultValue) {
  std::string value;
  return readKey(key, value) ? value : defaultValue;
}

bool UserData::setStringForKey(const std::string& key, const std::string& value) {
  return setValue(key, value, "Error in setStringForKey()");
}

// The one place that writes defaultTbl; errorText lets the log name the operation that failed.
bool UserData::setValue(const std::string& key, const std::string& value, const char* errorText) {
  Statement upsert(_db, "INSERT OR REPLACE INTO defaultTbl(key, value) VALUES(?, ?)");
  if (upsert.bind(1, key).bind(2, value).run()) return true;
  Log::write("%s", errorText);
  return false;
}
