#pragma once

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "records/XQFile.h"

// The chessbook command line:
//
//   chessbook [--verbose] moves FILE      the main line, one "h2e2" a line
//   chessbook [--verbose] convert IN OUT  .pgn/.xqf/.json in, .pgn/.json out
//   chessbook [--verbose] dump FILE       the whole tree
//
// The kind of a file is its extension (any case). Readers' diagnostics and,
// with --verbose, the trace log go to the error stream, so the output
// stream holds only the result. Exit status 0 on success, 1 when a file
// cannot be read or written, 2 for a usage error.
class Chessbook {
 public:
  static int run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

  // A new record of the file's kind read from the file, or null with a
  // message in *error.
  static std::unique_ptr<XQFile> read(const std::string& path, std::string* error);
  // The text of a record in the format of the path's extension, or false
  // with a message.
  static bool write(XQFile* record, const std::string& path, std::string* error);

 private:
  static std::string extensionOf(const std::string& path);
};
