#pragma once

#include <atomic>
#include <functional>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "services/Database.h"
#include "services/LazySingleton.h"

// The player's store, "userdata.db" in the writable directory: saved games
// and chessbooks (saveTbl), finished-game records (recordTbl, kept for the
// file's sake; no mode reads it) and the key/value table (defaultTbl) of
// settings, statistics, progress and database versions.
//
// Threads: used on the main thread and on the task pool's input-output
// worker through one connection in SQLite's serialized mode; no lock of our
// own. getInstance creates the store exactly once even when two threads ask
// first at the same moment.
//
// Every value goes into a statement as a bound parameter. Failures are
// logged with a fixed text and the caller goes on; reads then give nothing
// or the caller's default. The store never deletes or recreates the file:
// one found damaged on opening is opened read-only, so what is left of it
// can still be read and nothing more is written to it.
class UserData {
 public:
  enum SaveType {
    SAVE_RESEARCH = 1,
    SAVE_CHALLENGE = 2,
    SAVE_LAN_SLOT = 3,
    SAVE_SINGLE_PLAYER = 4,
    SAVE_TUTORIAL = 5,
    SAVE_FIGHT_RUNNING = 6,
    SAVE_LOCAL_RUNNING = 7,
    SAVE_BEGINNER_RUNNING = 8,
    SAVE_LOCAL_FIGHT = 9,
    SAVE_LAN = 10,
    SAVE_EXTERNAL = 11,
  };

  // One row of saveTbl. `date` is written by the store (local time, as
  // "YYYY-MM-DD HH:MM:SS") and ignored on insert and update; `id` is -1
  // until the element is a row. The last four fields belong to running
  // games; rows written before those columns existed read 0, 0, 3, 3.
  struct SaveElement {
    int id = -1;
    int type = 0;
    std::string date;
    std::string name;
    std::string desc;
    std::string result;
    int rotation = 0;
    int roleWhite = 0;
    int roleBlack = 0;
    int level = 0;
    std::string white;
    std::string black;
    std::string content;
    int time = 0;
    int step = 0;
    int tip = 3;
    int regret = 3;
  };

  // One row of recordTbl.
  struct RecordElement {
    int id = -1;
    int type = 0;
    std::string date;
    int roleWhite = 0;
    int roleBlack = 0;
    int level = 0;
    std::string white;
    std::string black;
    std::string win;
    std::string content;
  };

  static UserData* getInstance();
  // Test-only: closes and forgets the store, so the next getInstance opens
  // the file again (tests point the writable directory elsewhere first).
  static void resetForTesting();

  // Opens `path` (":memory:" when empty), creates the tables and migrates.
  explicit UserData(const std::string& path);
  virtual ~UserData();
  UserData(const UserData&) = delete;
  UserData& operator=(const UserData&) = delete;

  void createTable();

  // Appends every saveTbl row in ascending id order; never clears `out`.
  void querySaveTbl(std::vector<SaveElement>& out);
  // The new row's id, or -1 when nothing was stored (the caller must then
  // not announce the game as saved).
  int insertSaveElement(SaveElement element);
  bool updateSaveElement(SaveElement element);
  // Deleting an id that is not there is no error.
  bool deleteSaveElement(int id);
  bool clearSaveTbl();

  void queryRecordTbl(std::vector<RecordElement>& out);
  int insertRecordElement(RecordElement element);
  bool deleteRecordElement(int id);
  bool clearRecordTbl();

  // The stored decimal text's leading integer, or the default when missing.
  int getIntegerForKey(const std::string& key, int defaultValue);
  bool setIntegerForKey(const std::string& key, int value);
  // The stored text (an empty text too), or the default when missing.
  std::string getStringForKey(const std::string& key, const std::string& defaultValue);
  bool setStringForKey(const std::string& key, const std::string& value);

  // False when the file could not be opened or was found damaged.
  bool isHealthy() const { return _healthy; }
  // Whether the store takes a write now: a row is written in a transaction
  // that is then rolled back, so nothing changes. A read-only file, folder
  // or mount, a full disk and a damaged store all fail it.
  bool canWrite();

  // Deletes the rows of `ids` in one transaction; false when they could not
  // be deleted (the store cannot be written). The rows are then remembered
  // as taken, so that wasTaken() keeps a running game that was resumed from
  // coming back in this run; after a restart the file decides again.
  bool takeSaveElements(const std::vector<int>& ids);
  bool wasTaken(int id) const;
  // True the first time it is asked of this store only: whoever finds that
  // the store cannot be changed (the main menu at start, a resumed game)
  // tells the player, and the player hears it once a run.
  bool claimCannotWriteNotice();
  // For writes of several rows that stand or fall together (Transaction).
  Database& getDatabase() { return _db; }

  // Runs `writes` (calls of the setters above) as one transaction: they are
  // all kept, or none when `writes` gives false or the commit fails. False
  // then. Not nested: `writes` must not call writeTogether again.
  bool writeTogether(const std::function<bool()>& writes);

  static LazySingleton<UserData> s_userData;

 private:
  bool openChecked(const std::string& path);
  void migrate();
  std::vector<std::string> saveTableColumns();
  bool readKey(const std::string& key, std::string& value);
  bool setValue(const std::string& key, const std::string& value, const char* errorText);

  Database _db;
  bool _healthy = false;
  mutable std::mutex _takenMutex;
  std::set<int> _taken;
  std::atomic<bool> _cannotWriteTold{false};
};
