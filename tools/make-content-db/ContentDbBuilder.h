#pragma once

#include <string>

// Builds the content databases ("tutorial.db", "endgate.db") from their
// text sources, and holds the one definition of their schema.
//
// A source is one JSON object:
//
//   { "database": "tutorial",                       or "endgate"
//     "Category": [ {"id": 1, "pid": 0, "title": "...", ...}, ... ],
//     "Node":     [ {"id": 10, "pid": 1, "content": { chessbook JSON }}, ... ] }
//
//   { "database": "endgate",
//     "Gate":    [ {"id": 1, "total": 2, "data": { gate JSON }}, ... ],
//     "SubGate": [ {"id": 1, "tid": 1, "sort": 1, "data": { sub-gate JSON }}, ... ] }
//
// Each row names its columns; integer columns left out are 0 and text
// columns left out are empty. A JSON column ("content", "data") may be
// written as an object, which is stored as its compact text, or as a string
// stored as it is. An unknown table or column, a value of the wrong type or
// a missing "id" is an error: the builder writes nothing then.
class ContentDbBuilder {
 public:
  ContentDbBuilder() = delete;

  // The DDL of each database, run once on an empty file.
  static const char* schema(const std::string& database);

  // Builds `outPath` from the source text. With `encipher`, the file is
  // written in the "ENCRYPT" form under `key`. The file is replaced only
  // when everything succeeded; otherwise `error` says why.
  static bool build(const std::string& source, const std::string& outPath, bool encipher, const std::string& key,
                    std::string& error);
};
