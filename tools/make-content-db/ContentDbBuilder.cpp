/*
 * Turns a JSON source into a database file in stages: check which database it names, fill a
 * temporary file next to the output in one transaction, encipher it if asked, then rename it into
 * place. The list in tables() drives both the checks on the source and the INSERT text. Helpers
 * signal failure by returning false with a message in error, and the first failure ends the build.
 */
#include "tools/make-content-db/ContentDbBuilder.h"

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <vector>

#include "services/Database.h"
#include "services/FileUtilsDecrypt.h"
#include "services/Statement.h"

namespace {

// Columns here and in tables() have to agree: one added only here is refused as unknown in a
// source, one added only there makes the INSERT fail.
constexpr const char* kTutorialSchema =
    "CREATE TABLE Category(id INTEGER PRIMARY KEY, pid INTEGER NOT NULL, status INTEGER NOT NULL DEFAULT 0, "
    "kind INTEGER NOT NULL DEFAULT 0, sort INTEGER NOT NULL DEFAULT 0, title TEXT, desc TEXT, extra TEXT);"
    "CREATE INDEX CategoryByPid ON Category(pid);"
    "CREATE TABLE Node(id INTEGER PRIMARY KEY, pid INTEGER NOT NULL, status INTEGER NOT NULL DEFAULT 0, "
    "kind INTEGER NOT NULL DEFAULT 0, sort INTEGER NOT NULL DEFAULT 0, title TEXT, desc TEXT, content TEXT);"
    "CREATE INDEX NodeByPid ON Node(pid);";

constexpr const char* kEndgateSchema =
    "CREATE TABLE Gate(id INTEGER PRIMARY KEY, level INTEGER NOT NULL DEFAULT 0, total INTEGER NOT NULL DEFAULT 0, "
    "progress INTEGER NOT NULL DEFAULT 0, flags INTEGER NOT NULL DEFAULT 0, data TEXT);"
    "CREATE TABLE SubGate(id INTEGER PRIMARY KEY, tid INTEGER NOT NULL, sort INTEGER NOT NULL DEFAULT 0, data TEXT);"
    "CREATE INDEX SubGateByTid ON SubGate(tid);";

bool fail(std::string& error, std::string why) {
  error = std::move(why);
  return false;
}

// What a source value may be: Int takes an integer that fits an int, Text a string, Json a string
// or an object.
enum class Kind { Int, Text, Json };

struct Column {
  const char* name;
  Kind kind;
};

// insertText and insertRow both walk columns in this order, so parameter n belongs to columns[n -
// 1].
struct Table {
  const char* database;
  const char* name;
  std::vector<Column> columns;  // in the table's column order
};

// Built on the first call and kept for the rest of the run, so the pointers findTable hands out
// stay valid.
const std::vector<Table>& tables() {
  static const std::vector<Table> all = {
      {"tutorial",
       "Category",
       {{"id", Kind::Int},
        {"pid", Kind::Int},
        {"status", Kind::Int},
        {"kind", Kind::Int},
        {"sort", Kind::Int},
        {"title", Kind::Text},
        {"desc", Kind::Text},
        {"extra", Kind::Text}}},
      {"tutorial",
       "Node",
       {{"id", Kind::Int},
        {"pid", Kind::Int},
        {"status", Kind::Int},
        {"kind", Kind::Int},
        {"sort", Kind::Int},
        {"title", Kind::Text},
        {"desc", Kind::Text},
        {"content", Kind::Json}}},
      {"endgate",
       "Gate",
       {{"id", Kind::Int},
        {"level", Kind::Int},
        {"total", Kind::Int},
        {"progress", Kind::Int},
        {"flags", Kind::Int},
        {"data", Kind::Json}}},
      {"endgate", "SubGate", {{"id", Kind::Int}, {"tid", Kind::Int}, {"sort", Kind::Int}, {"data", Kind::Json}}},
  };
  return all;
}

// Both names must match: "Gate" in a tutorial source gives nullptr, which fill reports as an
// unknown table.
const Table* findTable(const std::string& database, const std::string& name) {
  for (const Table& t : tables())
    if (database == t.database && name == t.name) return &t;
  return nullptr;
}

std::string compact(const rapidjson::Value& value) {
  rapidjson::StringBuffer buffer;
  rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
  value.Accept(writer);
  return std::string(buffer.GetString(), buffer.GetSize());
}

// For SubGate this gives "INSERT INTO SubGate(id, tid, sort, data) VALUES(?, ?, ?, ?)". Names come
// from tables(), not from the source, and values are bound separately.
std::string insertText(const Table& table) {
  std::string names, marks;
  for (const Column& c : table.columns) {
    names += (names.empty() ? "" : ", ") + std::string(c.name);
    marks += marks.empty() ? "?" : ", ?";
  }
  return "INSERT INTO " + std::string(table.name) + "(" + names + ") VALUES(" + marks + ")";
}

bool insertRow(const Database& db, const Table& table, const rapidjson::Value& row, size_t index, std::string& error) {
  const std::string where = std::string(table.name) + " row " + std::to_string(index);
  if (!row.IsObject()) return fail(error, where + ": not an object");
  for (const auto& member : row.GetObject()) {
    bool known = false;
    // Unknown names are caught first; otherwise a misspelt "titel" would go unnoticed and title
    // would be stored empty.
    for (const Column& c : table.columns) known = known || member.name == c.name;
    if (!known) return fail(error, where + ": unknown column \"" + member.name.GetString() + "\"");
  }
  // Checked apart from the other integers, because the loop below would turn a missing id into 0.
  if (!row.HasMember("id") || !row["id"].IsInt()) return fail(error, where + ": needs an integer \"id\"");
  Statement insert(db, insertText(table).c_str());
  // SQL parameters count from 1. Each case binds exactly one value, even for an absent column,
  // which keeps the numbers in step with the marks from insertText.
  int index1 = 1;
  for (const Column& c : table.columns) {
    const auto found = row.FindMember(c.name);
    const bool present = found != row.MemberEnd();
    const std::string column = where + ", column " + c.name;
    switch (c.kind) {
      case Kind::Int:
        if (present && !found->value.IsInt()) return fail(error, column + ": not an integer");
        insert.bind(index1++, present ? found->value.GetInt() : 0);
        break;
      case Kind::Text:
        if (present && !found->value.IsString()) return fail(error, column + ": not a text");
        insert.bind(index1++,
                    present ? std::string(found->value.GetString(), found->value.GetStringLength()) : std::string());
        break;
      case Kind::Json:
        // An array or a bare number is refused here, although it is valid JSON.
        if (present && !found->value.IsString() && !found->value.IsObject())
          return fail(error, column + ": neither an object nor a text");
        insert.bind(index1++, !present ? std::string()
                              : found->value.IsString()
                                  ? std::string(found->value.GetString(), found->value.GetStringLength())
                                  : compact(found->value));
        break;
    }
  }
  // A repeated id surfaces here, through the table's primary key.
  if (!insert.run()) return fail(error, where + ": " + db.errorMessage());
  return true;
}

// Tables are filled in the order the source lists them; one that the source leaves out stays
// empty.
bool fill(const Database& db, const rapidjson::Document& source, const std::string& database, std::string& error) {
  for (const auto& member : source.GetObject()) {
    const std::string name = member.name.GetString();
    if (name == "database") continue;
    const Table* table = findTable(database, name);
    if (table == nullptr) return fail(error, "unknown table \"" + name + "\" for " + database);
    if (!member.value.IsArray()) return fail(error, "table \"" + name + "\" is not an array of rows");
    // Rows are counted from 0 in messages: a fault in the second row is reported as "row 1".
    size_t index = 0;
    for (const rapidjson::Value& row : member.value.GetArray())
      if (!insertRow(db, *table, row, index++, error)) return false;
  }
  return true;
}

bool readFile(const std::string& path, std::string& bytes) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return true;
}

bool writeFile(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // Flushing before the test lets an error on still buffered bytes, such as a full disk, show in
  // the result.
  return static_cast<bool>(out.flush());
}

}  // namespace

const char* ContentDbBuilder::schema(const std::string& database) {
  if (database == "tutorial") return kTutorialSchema;
  if (database == "endgate") return kEndgateSchema;
  return nullptr;
}

bool ContentDbBuilder::build(const std::string& source, const std::string& outPath, bool encipher,
                             const std::string& key, std::string& error) {
  rapidjson::Document document;
  // The iterative parser keeps deeply nested input off the call stack while parsing.
  document.Parse<rapidjson::kParseIterativeFlag>(source.data(), source.size());
  if (document.HasParseError() || !document.IsObject())
    return fail(error,
                "the source is not a JSON object (error at offset " + std::to_string(document.GetErrorOffset()) + ")");
  const auto database = document.FindMember("database");
  // The order of the tests matters: the value is read as a string only once it is known to exist
  // and to be one.
  if (database == document.MemberEnd() || !database->value.IsString() || schema(database->value.GetString()) == nullptr)
    return fail(error, "\"database\" must be \"tutorial\" or \"endgate\"");
  const std::string name = database->value.GetString();

  const std::string building = outPath + ".building";
  // A file left by an interrupted run would already hold the tables, and CREATE TABLE would fail
  // on it.
  std::remove(building.c_str());
  bool ok = false;
  {
    // The block ends the life of db before the file is read back, enciphered or renamed.
    Database db;
    if (!db.open(building, Database::Mode::ReadWriteCreate)) return fail(error, db.errorMessage());
    // The chain stops at the first failure, so COMMIT is reached only when each row went in.
    ok = db.execute("BEGIN") && db.execute(schema(name)) && fill(db, document, name, error) && db.execute("COMMIT");
    // VACUUM cannot run inside a transaction, so it follows COMMIT.
    if (ok) ok = db.execute("VACUUM");
    // A message from fill names the row and is kept; the database's own is used only when error is
    // empty. The caller should therefore pass error in empty.
    if (!ok && error.empty()) error = db.errorMessage();
  }
  std::string bytes;
  if (ok && encipher) {
    ok = readFile(building, bytes) && writeFile(building, FileUtilsDecrypt::encipher(bytes, key));
    if (!ok) error = "cannot encipher " + building;
  }
  // Source and target share a directory, so the rename swaps the finished file in without copying;
  // until then an earlier output stays untouched.
  if (ok && std::rename(building.c_str(), outPath.c_str()) != 0) {
    ok = false;
    error = "cannot write " + outPath;
  }
  if (!ok) std::remove(building.c_str());
  return ok;
}
