/*
 * Reads a chessbook into an XQFile record and prints its main line, dumps its tree or writes it in
 * another format. Chessbook::run checks the arguments, reads the input, reports a partial read and
 * then carries out the command. The reader and writer classes are picked by file extension. Two
 * guards swap process-wide state, the buffer of std::cout and the log sink, and put it back when
 * they leave scope, so their scopes decide what reaches the output stream.
 */
#include "tools/chessbook/Chessbook.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iostream>

#include "platform/FileUtils.h"
#include "platform/Log.h"
#include "records/XQFFile.h"
#include "records/XQJsonFile.h"
#include "records/XQPgnFile.h"

namespace {

// Sends what the library writes to standard output (the converters'
// diagnostics) to another stream while it lives.
class CoutRedirect {
 public:
  // Swaps only the buffer, so code that names std::cout is diverted without knowing it. The target
  // stream must outlive this object.
  explicit CoutRedirect(std::ostream& to) : _saved(std::cout.rdbuf(to.rdbuf())) {}
  ~CoutRedirect() { std::cout.rdbuf(_saved); }
  // A copy would restore the saved buffer a second time, perhaps after a later redirect.
  CoutRedirect(const CoutRedirect&) = delete;
  CoutRedirect& operator=(const CoutRedirect&) = delete;

 private:
  std::streambuf* _saved;
};

// Replaces the log sink while it lives: lines go to err when verbose and are dropped otherwise.
// The sink holds err by reference, so err must outlive the guard.
class LogSilencer {
 public:
  explicit LogSilencer(bool verbose, std::ostream& err) {
    if (verbose) {
      _saved = platform::Log::setSink([&err](const std::string& line) { err << line << '\n'; });
    } else {
      _saved = platform::Log::setSink([](const std::string&) {});
    }
  }
  ~LogSilencer() { platform::Log::setSink(_saved); }
  LogSilencer(const LogSilencer&) = delete;
  LogSilencer& operator=(const LogSilencer&) = delete;

 private:
  platform::Log::Sink _saved;
};

std::string absolute(const std::string& path) {
  std::error_code ignored;
  // The overload with an error code does not throw; on failure the path is used as given.
  const std::filesystem::path full = std::filesystem::absolute(path, ignored);
  return full.empty() ? path : full.string();
}

// Whether any step of the record carries a move.
bool holdsMove(const XQFile& record) {
  // An explicit stack in place of recursion, so a long game, which is a deep chain of children,
  // cannot exhaust the call stack.
  std::vector<const XQNode*> pending;
  if (record.firstStep() != nullptr) pending.push_back(record.firstStep());
  while (!pending.empty()) {
    const XQNode* n = pending.back();
    pending.pop_back();
    if (!n->move.empty()) return true;
    if (n->nextAlt != nullptr) pending.push_back(n->nextAlt);
    if (n->firstChild != nullptr) pending.push_back(n->firstChild);
  }
  return false;
}

// Returns the exit status for a usage error, so callers can return the call itself.
int usage(std::ostream& err) {
  err << "usage: chessbook [--verbose] moves FILE\n"
         "       chessbook [--verbose] convert IN OUT   (IN .pgn .xqf .json, OUT .pgn .json)\n"
         "       chessbook [--verbose] dump FILE\n";
  return 2;
}

}  // namespace

// "Game.PGN" gives ".pgn"; a name without an extension gives an empty string, which read and write
// both refuse.
std::string Chessbook::extensionOf(const std::string& path) {
  std::string extension = std::filesystem::path(path).extension().string();
  // Taken as unsigned char because tolower is undefined for negative values, which bytes outside
  // ASCII can be in a plain char.
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return extension;
}

// The error pointer is written without a null test, so callers must pass one. Messages carry the
// path as the user typed it, not the absolute one.
std::unique_ptr<XQFile> Chessbook::read(const std::string& path, std::string* error) {
  const std::string extension = extensionOf(path);
  const std::string full = absolute(path);
  std::unique_ptr<XQFile> record;
  bool loaded = false;
  if (extension == ".pgn" || extension == ".xqf") {
    if (extension == ".pgn") {
      record = std::make_unique<XQPgnFile>();
    } else {
      record = std::make_unique<XQFFile>();
    }
    // These two kinds load from a path, while the JSON kind below is given the text itself.
    loaded = record->load(full);
  } else if (extension == ".json") {
    record = std::make_unique<XQJsonFile>();
    const platform::DataBlock block = platform::FileUtils::getInstance()->getDataFromFile(full);
    if (block.isNull()) {
      *error = path + ": " +
               (XQFile::noDataKind(full) == XQFile::LoadError::EMPTY ? "the file is empty" : "cannot read the file");
      return nullptr;
    }
    // Built with an explicit size, as the block need not end in a zero byte.
    loaded = record->load(std::string(reinterpret_cast<const char*>(block.getBytes()), block.getSize()));
  } else {
    *error = path + ": unknown chessbook kind (expected .pgn, .xqf or .json)";
    return nullptr;
  }
  if (!loaded) {
    *error = path + ": " + record->getError();
    return nullptr;
  }
  return record;
}

std::string Chessbook::cutNotice(const std::string& path, const XQFile& record) {
  // Zero means the record was read whole.
  if (record.cutAtMove() == 0) return std::string();
  return path + ": read up to move " + std::to_string(record.cutAtMove()) + ": " + record.cutReason();
}

bool Chessbook::write(XQFile* record, const std::string& path, std::string* error) {
  const std::string extension = extensionOf(path);
  if (extension == ".json") {
    // Streamed from the record itself: a large chessbook costs its tree
    // once, not a copy and the whole text besides.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    // The stream is tested first, so nothing is written to a file that did not open.
    if (!out || !XQJsonFile::write(*record, out)) {
      *error = path + ": cannot write the file";
      return false;
    }
    return true;
  }
  if (extension != ".pgn") {
    *error = path + ": can only write .pgn and .json chessbooks";
    return false;
  }
  // Written from the record itself (one converting copy at most).
  std::string why;
  const std::string text = XQPgnFile::textOf(*record, &why);
  // Empty text is how the PGN writer signals failure; the reason is then in why.
  if (text.empty()) {
    *error = path + ": " + why;
    return false;
  }
  if (!platform::FileUtils::getInstance()->writeStringToFile(text, path)) {
    *error = path + ": cannot write the file";
    return false;
  }
  return true;
}

int Chessbook::run(const std::vector<std::string>& argsIn, std::ostream& out, std::ostream& err) {
  // A copy, because the verbose flag is erased to bring the command to the front. The flag counts
  // only as the first argument.
  std::vector<std::string> args = argsIn;
  const bool verbose = !args.empty() && args[0] == "--verbose";
  if (verbose) args.erase(args.begin());
  if (args.empty()) return usage(err);
  const std::string& command = args[0];
  const size_t files = command == "convert" ? 2 : 1;
  // Needs the command plus its files exactly: "convert a.xqf b.pgn" is 3 arguments, 2 + 1.
  if ((command != "moves" && command != "convert" && command != "dump") || args.size() != files + 1) return usage(err);

  LogSilencer log(verbose, err);
  std::string error;
  std::unique_ptr<XQFile> record;
  {
    // The block ends the redirect before any result is printed. The command line passes std::cout
    // as out, so a redirect still alive would send the moves to the error stream.
    CoutRedirect diagnostics(err);
    record = read(args[1], &error);
  }
  if (!record) {
    err << "chessbook: " << error << '\n';
    return 1;
  }
  const std::string cut = cutNotice(args[1], *record);
  if (!cut.empty()) err << "chessbook: " << cut << '\n';
  // A partial read is fatal only if it gave no move at all. A file read whole that holds no moves
  // passes.
  if (!cut.empty() && !holdsMove(*record)) {
    err << "chessbook: " << args[1] << ": no move of the file could be read\n";
    return 1;
  }
  if (command == "moves") {
    if (auto* pgn = dynamic_cast<XQPgnFile*>(record.get()); pgn != nullptr && pgn->gameCount() > 1)
      err << "chessbook: " << args[1] << " holds " << pgn->gameCount() << " games; read the first\n";
    // Steps without a move are skipped, so no blank lines appear.
    for (const XQNode* node : record->mainLine())
      if (!node->move.empty()) out << node->move << '\n';
    return 0;
  }
  if (command == "dump") {
    // Streamed rather than built in memory: a long line indents deeply.
    out << "FEN: " << record->getInitFen() << '\n';
    record->reset();
    record->doDump(out, 0);
    return 0;
  }
  // May last until the return, since convert puts its result in a file and prints nothing to out.
  CoutRedirect diagnostics(err);
  if (!write(record.get(), args[2], &error)) {
    err << "chessbook: " << error << '\n';
    return 1;
  }
  return 0;
}
