#include "tools/mate-gates/EngineJudge.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstring>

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
  Search.bUseBook = false;
  Search.bBatch = true;
  Search.nRandomMask = 0;
}

EngineJudge::Verdict EngineJudge::judge(const std::string& fen, const std::vector<std::string>& moves, int depth) {
  Verdict verdict;
  if (!_booted) return verdict;
  std::string command = "position fen " + fen;
  if (!moves.empty()) {
    command += " moves";
    for (const std::string& m : moves) command += " " + m;
  }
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
  if (mv != 0) {
    const uint32_t text = MOVE_COORD(mv);
    verdict.best.assign(reinterpret_cast<const char*>(&text), 4);
  }
  return verdict;
}
