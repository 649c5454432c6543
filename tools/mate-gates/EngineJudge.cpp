/*
 * Runs the search engine inside this process to score a position at a fixed depth. judge answers
 * from the verdicts useCache loaded when it can; otherwise it sets up the position, searches, and
 * appends the result to the cache file if one is named. The engine's settings are globals, set
 * once by the constructor.
 */
#include "tools/mate-gates/EngineJudge.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <fstream>

#include "engine/PipeStruct.h"
#include "engine/Search.h"
#include "engine/UcciEngine.h"

EngineJudge& EngineJudge::instance() {
  static EngineJudge judge;
  return judge;
}

EngineJudge::EngineJudge() {
  // The engine's own output (info and bestmove lines) is not wanted here.
  const int fd = open("/dev/null", O_RDWR);
  serverReadFD = fd;
  serverWriteFD = fd;
  pipeStd.Open();
  _booted = EngineBoot();
  // With book and randomness off, a verdict depends less on chance, which is what makes keeping it
  // under depth and position sensible.
  Search.bUseBook = false;
  Search.bBatch = true;
  Search.nRandomMask = 0;
}

namespace {

// depth, position and moves: the cache's key.
std::string cacheKey(int depth, const std::string& command) { return std::to_string(depth) + "\t" + command; }

}  // namespace

// Moves "h2e2" and "h9g7" give "position fen F moves h2e2 h9g7" for position F. The text is also
// part of the cache key, so changing its form orphans stored verdicts.
std::string EngineJudge::positionCommand(const std::string& fen, const std::vector<std::string>& moves) {
  std::string command = "position fen " + fen;
  if (moves.empty()) return command;
  command += " moves";
  for (const std::string& m : moves) command += " " + m;
  return command;
}

std::string EngineJudge::verdictLine(int depth, const std::string& command, const Verdict& verdict) {
  return cacheKey(depth, command) + "\t" + std::to_string(verdict.score) + "\t" + verdict.best + "\n";
}

// A file that does not exist yet loads nothing, but its path is kept and judge creates it. For a
// repeated key the later line wins.
void EngineJudge::useCache(const std::string& path) {
  _cachePath = path;
  std::ifstream in(path);
  std::string line;
  while (std::getline(in, line)) {
    // depth \t command \t score \t best
    const size_t best = line.rfind('\t');
    // Fields are split from the right. A tab at index 0 is ruled out first, since best - 1 would
    // wrap around to npos and search the whole line.
    const size_t score = best == std::string::npos || best == 0 ? std::string::npos : line.rfind('\t', best - 1);
    if (score == std::string::npos) continue;
    Verdict v;
    v.score = std::atoi(line.c_str() + score + 1);
    v.best = line.substr(best + 1);
    _cache[line.substr(0, score)] = v;
  }
}

EngineJudge::Verdict EngineJudge::judge(const std::string& fen, const std::vector<std::string>& moves, int depth) {
  Verdict verdict;
  if (!_booted) return verdict;
  const std::string command = positionCommand(fen, moves);
  const std::string key = cacheKey(depth, command);
  const auto kept = _cache.find(key);
  if (kept != _cache.end()) return kept->second;
  // The parser gets a writable, zero-terminated copy, so command stays intact for the cache line
  // below.
  std::vector<char> line(command.begin(), command.end());
  line.push_back('\0');
  UcciCommStruct ucs;
  std::memset(&ucs, 0, sizeof(ucs));
  const int parsed = ParseIdleCommand(line.data(), ucs);
  EngineRunCommand(parsed, ucs);
  Search.nGoMode = UCCI_GO_DEPTH;
  SearchMain(depth);
  verdict.score = SearchLastScore();
  const int mv = SearchLastBestMove();
  // A move of 0 means none was found, and best keeps its default.
  if (mv != 0) {
    const uint32_t text = MOVE_COORD(mv);
    verdict.best.assign(reinterpret_cast<const char*>(&text), 4);
  }
  if (!_cachePath.empty()) {
    // One write of one short line on a file opened to append: lines of
    // several processes never interleave.
    const std::string line = verdictLine(depth, command, verdict);
    const int fd = open(_cachePath.c_str(), O_WRONLY | O_APPEND | O_CREAT, 0644);
    if (fd >= 0) {
      // A failed write turns off saving for the rest of the run; the verdict is still returned.
      if (write(fd, line.data(), line.size()) < 0) _cachePath.clear();
      close(fd);
    }
  }
  return verdict;
}
