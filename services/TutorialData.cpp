/*
 * Reads tutorial categories and nodes from an SQLite database, turns a node's JSON into move data
 * and writes back a node's status. The synchronous queries share one row loop that checks the
 * table's shape before any column is read. The asynchronous ones run those same queries on the
 * input-output queue and pass the result to a completion step through a shared object. Errors are
 * logged, and the caller keeps whatever was read.
 */
#include "services/TutorialData.h"

#include <memory>

#include "platform/Log.h"
#include "platform/TaskPool.h"
#include "services/ContentJson.h"
#include "services/Statement.h"

using platform::Log;
using platform::TaskPool;

LazySingleton<TutorialData> TutorialData::s_tutorialData;

namespace {

// The readers below take columns by position from SELECT *, so both tables must have exactly this
// many, in the order read. A changed table needs both readers and this number changed together.
constexpr int kColumns = 8;

void readCategory(const Statement& row, TutorialData::TutorialCategory& c) {
  c.id = row.columnLeadingInt(0);
  c.pid = row.columnLeadingInt(1);
  c.status = row.columnLeadingInt(2);
  c.kind = row.columnLeadingInt(3);
  c.sort = row.columnLeadingInt(4);
  c.title = row.columnText(5);
  c.desc = row.columnText(6);
  // Column 7 is not read for a category; extra is emptied instead, so a reused object keeps
  // nothing old.
  c.extra.clear();
}

void readNode(const Statement& row, TutorialData::TutorialNode& n) {
  n.id = row.columnLeadingInt(0);
  n.pid = row.columnLeadingInt(1);
  n.status = row.columnLeadingInt(2);
  n.kind = row.columnLeadingInt(3);
  n.sort = row.columnLeadingInt(4);
  n.title = row.columnText(5);
  n.desc = row.columnText(6);
  n.content = row.columnText(7);
}

// Steps through every row; false (after "argc!=8") on a table of another
// shape or on an error. Rows read before stay with the caller.
template <typename Read>
bool eachRow(Statement& query, Read read) {
  for (;;) {
    const Statement::Step step = query.step();
    if (step == Statement::Step::Done) return true;
    if (step == Statement::Step::Error) return false;
    // Checked on each row before the reader touches it, so an empty result passes whatever the
    // table's shape.
    if (query.columnCount() != kColumns) {
      Log::write("argc!=8");
      return false;
    }
    read(query);
  }
}

void readMoveItem(const rapidjson::Value& json, TutorialData::TutorialNode::MoveItem& item) {
  // The two squares are taken only as a pair. An item with just one of them, or neither, keeps src
  // and dst as they were and can still carry a comment and sub numbers.
  if (ContentJson::member(json, "src") && ContentJson::member(json, "dst")) {
    item.src = ContentJson::text(json, "src");
    item.dst = ContentJson::text(json, "dst");
  }
  item.comment = ContentJson::text(json, "comment");
  ContentJson::numbers(json, "sub", item.sub);
}

}  // namespace

TutorialData* TutorialData::getInstance() {
  return s_tutorialData.get([] { return openCopy<TutorialData>("tutorial.db", "TutorialVersion"); });
}

void TutorialData::resetForTesting() { s_tutorialData.reset(); }

TutorialData::TutorialData(const std::string& path) : ContentDatabase(path) {}

// Appends to the list without clearing it, so a caller that reuses one gets the old entries too.
// After an error the rows already read remain in it.
void TutorialData::queryTutorialCategory(int pid, std::vector<TutorialCategory>& out) {
  // Sorted by id; the sort column is read into each entry but does not affect the order.
  Statement query(_db, "SELECT * FROM Category WHERE pid = ? ORDER BY id");
  query.bind(1, pid);
  const bool done = eachRow(query, [&](const Statement& row) {
    TutorialCategory category;
    readCategory(row, category);
    out.push_back(std::move(category));
  });
  if (!done) Log::write("Error in queryTutorialcategory()");
}

void TutorialData::queryTutorialNode(int pid, std::vector<TutorialNode>& out) {
  Statement query(_db, "SELECT * FROM Node WHERE pid = ? ORDER BY id");
  query.bind(1, pid);
  const bool done = eachRow(query, [&](const Statement& row) {
    TutorialNode node;
    readNode(row, node);
    out.push_back(std::move(node));
  });
  if (!done) Log::write("Error in queryTutorialNode()");
}

TutorialData::TutorialNode TutorialData::getTutorialNode(int id) {
  TutorialNode node;
  Statement query(_db, "SELECT * FROM Node WHERE id = ?");
  query.bind(1, id);
  // The reader overwrites the same node for each row, and with no matching row the node stays as
  // constructed. That is not an error and logs nothing, so callers must compare the id.
  const bool done = eachRow(query, [&](const Statement& row) { readNode(row, node); });
  if (!done) Log::write("Error in getTutorialNode()");
  return node;
}

// Only the status is saved; changes to the other fields of the passed node are not written.
bool TutorialData::updateTutorialNode(TutorialNode node) {
  Statement update(_db, "UPDATE Node SET status = ? WHERE id = ?");
  // A failed prepare or bind surfaces in run(), so the chain needs one check. An id that matches
  // no row still returns true, since the update finished without error.
  if (update.bind(1, node.status).bind(2, node.id).run()) return true;
  Log::write("Error in updateTutorialNode()");
  return false;
}

void TutorialData::parseJson(TutorialNode::Data& data, const std::string& json) {
  rapidjson::Document document;
  // A text that does not parse as an object leaves the data untouched.
  if (!ContentJson::parseObject(json, document)) return;
  data.id = ContentJson::number(document, "id");
  data.SubTitle = ContentJson::text(document, "SubTitle");
  data.fen = ContentJson::text(document, "fen");
  data.pay = ContentJson::number(document, "pay");
  data.prompt = ContentJson::number(document, "prompt");
  data.sort = ContentJson::number(document, "sort");
  // The move lists are optional: without a "move" member both stay as they were. Otherwise
  // readMoveItem is handed over to fill the single moves.
  if (const rapidjson::Value* move = ContentJson::member(document, "move"))
    ContentJson::moveLists(*move, data.movelist, data.submovelist, readMoveItem);
}

void TutorialData::queryTutorialNodeAsync(int pid, std::function<void(std::vector<TutorialNode>)> done) {
  // The query has no effect besides its result, so without a callback there is nothing to do.
  if (!done) return;
  // Shared by both steps below: the first fills the list, the second moves it out. Shared
  // ownership keeps it alive after this method has returned.
  auto nodes = std::make_shared<std::vector<TutorialNode>>();
  TaskPool::getInstance().enqueue(
      TaskPool::Queue::InputOutput,
      [pid, nodes] {
        // Without a store the list stays empty, and the callback still gets it, so a caller
        // waiting for an answer is not left hanging.
        if (TutorialData* store = getInstance()) store->queryTutorialNode(pid, *nodes);
      },
      [nodes, done = std::move(done)] { done(std::move(*nodes)); });
}

// Loads a node and marks it in one task. Unlike the list query it runs even without a callback,
// because the status write matters by itself.
void TutorialData::openTutorialNodeAsync(int id, std::function<void(TutorialNode)> done) {
  auto node = std::make_shared<TutorialNode>();
  TaskPool::getInstance().enqueue(
      TaskPool::Queue::InputOutput,
      [id, node] {
        TutorialData* store = getInstance();
        if (store == nullptr) return;
        *node = store->getTutorialNode(id);
        if (node->id != id) return;  // no such node: nothing to mark
        // Set on the shared node before the update, so the callback sees status 1 even when the
        // write fails.
        node->status = 1;
        store->updateTutorialNode(*node);
      },
      [node, done = std::move(done)] {
        // Runs for a missing node or store too; the callback then receives a node whose id may
        // differ from the one asked for.
        if (done) done(std::move(*node));
      });
}
