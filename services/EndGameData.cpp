/*
 * Reads the endgame challenge's gates and sub-gates out of SQLite into structs and writes a gate's
 * progress back. A query steps through its rows in eachRow, copies the columns into a struct and
 * lets parseGate or parseItem add what the row's JSON text holds. The Async forms run the same
 * queries on the task pool's input-output worker through getInstance, which opens the copied
 * database on first use, and hand the result to the completion.
 */
#include "services/EndGameData.h"

#include <memory>

#include "platform/Log.h"
#include "platform/TaskPool.h"
#include "services/ContentJson.h"
#include "services/Statement.h"

using platform::Log;
using platform::TaskPool;

LazySingleton<EndGameData> EndGameData::s_endGameData;

namespace {

// SELECT * delivers the columns in table order, so the fixed indices in the row readers hold just
// for tables of these widths.
constexpr int kGateColumns = 6;
constexpr int kSubGateColumns = 4;

// Calls read for each row until the query is done. False means an SQLite error or a row of the
// wrong width; rows read before that stay in the caller's list. An empty result gives true without
// a width check.
template <typename Read>
bool eachRow(Statement& query, int columns, const char* wrongShape, Read read) {
  for (;;) {
    const Statement::Step step = query.step();
    if (step == Statement::Step::Done) return true;
    if (step == Statement::Step::Error) return false;
    if (query.columnCount() != columns) {
      Log::write("%s", wrongShape);
      return false;
    }
    read(query);
  }
}

void readMoveItem(const rapidjson::Value& json, EndGameData::EndGameItem::MoveItem& item) {
  const rapidjson::Value* src = ContentJson::member(json, "src");
  const rapidjson::Value* dst = ContentJson::member(json, "dst");
  // Both or neither: with one missing, src and dst keep their -1. A "src" of "42" is stored as 42,
  // file 4 and row 2.
  if (src && dst) {
    item.src = ContentJson::number(*src);
    item.dst = ContentJson::number(*dst);
  }
  item.comment = ContentJson::text(json, "comment");
  ContentJson::numbers(json, "sub", item.sub);
}

}  // namespace

EndGameData* EndGameData::getInstance() {
  return s_endGameData.get([] { return openCopy<EndGameData>("endgate.db", "EndGameVersion"); });
}

void EndGameData::resetForTesting() { s_endGameData.reset(); }

EndGameData::EndGameData(const std::string& path) : ContentDatabase(path) {}

void EndGameData::queryEndGameClass(std::vector<EndGameClass>& out) {
  Statement query(_db, "SELECT * FROM Gate ORDER BY id");
  const bool done = eachRow(query, kGateColumns, "argc!=6", [&](const Statement& row) {
    EndGameClass gate;
    gate.id = row.columnLeadingInt(0);
    gate.level = row.columnLeadingInt(1);
    gate.total = row.columnLeadingInt(2);
    gate.progress = row.columnLeadingInt(3);
    gate.flags = row.columnLeadingInt(4);
    gate.json = row.columnText(5);
    // A text that is no JSON object leaves the JSON fields at their defaults; the gate is still
    // listed with its columns.
    parseGate(gate, gate.json);
    out.push_back(std::move(gate));
  });
  if (!done) Log::write("Error in queryEndGameClass()");
}

void EndGameData::queryEndGameItem(int tid, std::vector<EndGameItem>& out) {
  Statement query(_db, "SELECT * FROM SubGate WHERE tid = ? ORDER BY id");
  query.bind(1, tid);
  const bool done = eachRow(query, kSubGateColumns, "argc!=4", [&](const Statement& row) {
    EndGameItem item;
    item.id = row.columnLeadingInt(0);
    item.tid = row.columnLeadingInt(1);
    item.sort = row.columnLeadingInt(2);
    item.json = row.columnText(3);
    // data gets its own id and sort from the JSON, apart from the row's columns of the same names.
    parseItem(item.data, item.json);
    out.push_back(std::move(item));
  });
  if (!done) Log::write("Error in queryEndGameItem()");
}

bool EndGameData::updateEndGameClass(EndGameClass gate) {
  Statement update(_db, "UPDATE Gate SET progress = ? WHERE id = ?");
  if (update.bind(1, gate.progress).bind(2, gate.id).run()) return true;
  Log::write("Error in updateEndGameClass()");
  return false;
}

void EndGameData::parseGate(EndGameClass& gate, const std::string& json) {
  rapidjson::Document document;
  if (!ContentJson::parseObject(json, document)) return;
  gate.title = ContentJson::text(document, "title");
  gate.hp = ContentJson::number(document, "hp");
  gate.sort = ContentJson::number(document, "sort");
  gate.desc = ContentJson::text(document, "desc");
  gate.status = ContentJson::number(document, "status");
  gate.tid = ContentJson::number(document, "tid");
  gate.prompt = ContentJson::number(document, "prompt");
  gate.revival = ContentJson::number(document, "revival");
  gate.repentance = ContentJson::number(document, "repentance");
  gate.version = ContentJson::number(document, "version");
}

void EndGameData::parseItem(EndGameItem::Data& data, const std::string& json) {
  rapidjson::Document document;
  if (!ContentJson::parseObject(json, document)) return;
  data.id = ContentJson::number(document, "id");
  data.SubTitle = ContentJson::text(document, "SubTitle");
  data.fen = ContentJson::text(document, "fen");
  data.pay = ContentJson::number(document, "pay");
  data.prompt = ContentJson::number(document, "prompt");
  data.sort = ContentJson::number(document, "sort");
  if (const rapidjson::Value* move = ContentJson::member(document, "move"))
    ContentJson::moveLists(*move, data.movelist, data.submovelist, readMoveItem);
}

void EndGameData::queryEndGameClassAsync(std::function<void(std::vector<EndGameClass>)> done) {
  if (!done) return;
  // Shared by both tasks: the worker fills the vector and the completion moves it out on the main
  // thread, so the rows need no copying.
  auto gates = std::make_shared<std::vector<EndGameClass>>();
  TaskPool::getInstance().enqueue(
      TaskPool::Queue::InputOutput,
      [gates] {
        // Without a store the vector stays empty and the completion still runs.
        if (EndGameData* store = getInstance()) store->queryEndGameClass(*gates);
      },
      [gates, done = std::move(done)] { done(std::move(*gates)); });
}

void EndGameData::queryEndGameItemAsync(int tid, std::function<void(std::vector<EndGameItem>)> done) {
  if (!done) return;
  auto items = std::make_shared<std::vector<EndGameItem>>();
  TaskPool::getInstance().enqueue(
      TaskPool::Queue::InputOutput,
      [tid, items] {
        // tid is captured by value because the task may run after the caller has returned.
        if (EndGameData* store = getInstance()) store->queryEndGameItem(tid, *items);
      },
      [items, done = std::move(done)] { done(std::move(*items)); });
}
