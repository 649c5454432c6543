#pragma once

#include <functional>
#include <string>
#include <vector>

#include "services/ContentDatabase.h"
#include "services/LazySingleton.h"

// The endgame challenge of "endgate.db": gates (table Gate) and their
// sub-gates (table SubGate), each row carrying a JSON text whose numbers are
// numeric strings. The store works on a copy in the writable directory
// (ContentDatabaseCopy).
//
// Tables (DDL in tools/make-content-db):
//   Gate(id, level, total, progress, flags, data)   five integers, JSON
//   SubGate(id, tid, sort, data)                     three integers, JSON
// `tid` is the gate a sub-gate belongs to. In move items "src" and "dst"
// are two digits XY: X the file (0 = a), Y the row counted from black's
// back rank (0), as the chessbook JSON's two-digit form; the int read is
// 10 * X + Y, and an item without both reads -1 for each.
//
// Threads: created on the main thread at start-up, queried there and on the
// task pool's input-output worker; getInstance creates the store once even
// when two threads ask first at the same moment. Every value is a bound
// parameter.
class EndGameData : private ContentDatabase {
 public:
  struct EndGameClass {
    int id = 0;
    int level = 0;
    int total = 0;
    int progress = 0;
    int flags = 0;
    std::string json;
    // From the JSON:
    std::string title;
    int hp = 0;
    int sort = 0;
    std::string desc;
    int status = 0;
    int tid = 0;
    int prompt = 0;
    int revival = 0;
    int repentance = 0;
    int version = 0;
  };

  struct EndGameItem {
    struct MoveItem {
      int src = -1;
      int dst = -1;
      std::string comment;
      std::vector<int> sub;
    };
    struct Data {
      int id = 0;
      std::string SubTitle;
      std::string fen;  // the position to play
      int pay = 0;
      int prompt = 0;
      int sort = 0;
      std::vector<MoveItem> movelist;
      std::vector<std::vector<MoveItem>> submovelist;
    };

    int id = 0;
    int tid = 0;
    int sort = 0;
    std::string json;
    Data data;
  };

  static EndGameData* getInstance();
  // Test-only: closes and forgets the store.
  static void resetForTesting();

  // Opens an existing database at `path` (never creates one; ":memory:"
  // when empty), logging "Error initializing DB" when that fails.
  explicit EndGameData(const std::string& path);

  void queryEndGameClass(std::vector<EndGameClass>& out);
  void queryEndGameItem(int tid, std::vector<EndGameItem>& out);
  // Writes the class's `progress` to the Gate row of its `id`.
  bool updateEndGameClass(EndGameClass gate);

  static void parseGate(EndGameClass& gate, const std::string& json);
  static void parseItem(EndGameItem::Data& data, const std::string& json);

  // The challenge map's loading tasks: run on the input-output worker,
  // completion on the main thread. An empty completion is never called.
  static void queryEndGameClassAsync(std::function<void(std::vector<EndGameClass>)> done);
  static void queryEndGameItemAsync(int tid, std::function<void(std::vector<EndGameItem>)> done);

  static LazySingleton<EndGameData> s_endGameData;
};
