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
// The kind of a file is its extension (any case). A file read only in part
// (a move that cannot be played, an XQF file cut short) is used as far as
// it was read, with a notice on the error stream; `moves` also says when a
// PGN file holds several games (the first is read). Readers' diagnostics and,
// with --verbose, the trace log go to the error stream, so the output
// stream holds only the result. Exit status 0 on success, 1 when a file
// cannot be read or written or when a file with moves gave none that could
// be read, 2 for a usage error.
class Chessbook {
 public:
  static int run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

  // A new record of the file's kind read from the file, or null with a
  // message in *error.
  static std::unique_ptr<XQFile> read(const std::string& path, std::string* error);
  // The text of a record in the format of the path's extension, or false
  // with a message.
  static bool write(XQFile* record, const std::string& path, std::string* error);
  // "PATH: read up to move N: why" for a record read in part, else empty.
  static std::string cutNotice(const std::string& path, const XQFile& record);

 private:
  static std::string extensionOf(const std::string& path);
};
