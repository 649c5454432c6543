// Property: no line on the command pipe crashes the engine or makes it hang.
// The input is split into lines and each is run as the idle loop would run
// it, with search budgets clamped so that one input stays short.
#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <string>

#include "engine/PipeStruct.h"
#include "engine/Search.h"
#include "engine/Ucci.h"
#include "engine/UcciEngine.h"

namespace {

bool Boot() {
  int fdNull = open("/dev/null", O_WRONLY);
  int fdIn[2];
  if (fdNull < 0 || pipe(fdIn) != 0) return false;
  serverReadFD = fdIn[0];  // nothing is ever written: a search reads no commands
  serverWriteFD = fdNull;
  pipeStd.Open();
  return EngineBoot();
}

void Clamp(int nCommand, UcciCommStruct &ucs) {
  if (nCommand == UCCI_COMM_GO) {
    if (ucs.nGoMode == UCCI_GO_DEPTH && ucs.nDepthNodesTime > 3) ucs.nDepthNodesTime = 3;
    if (ucs.nGoMode == UCCI_GO_NODES && ucs.nDepthNodesTime > 2000) ucs.nDepthNodesTime = 2000;
    if (ucs.nGoMode == UCCI_GO_TIME && ucs.nDepthNodesTime > 5) ucs.nDepthNodesTime = 5;
    ucs.bPonder = false;  // a ponder search waits for "ponderhit"
  }
  if (nCommand == UCCI_COMM_SETOPTION) {
    // Big tables only cost time; the idle switch sleeps at every poll.
    if (ucs.nOption == UCCI_OPTION_HASHSIZE && ucs.nSpin > 16) ucs.nSpin = 16;
    if (ucs.nOption == UCCI_OPTION_IDLE) ucs.nSpin = 0;
    if (ucs.nOption == UCCI_OPTION_BOOKFILES) ucs.szOption = "/nonexistent/BOOK.DAT";
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  static bool bReady = Boot();
  if (!bReady) return 0;
  std::string text(reinterpret_cast<const char *>(data), size);
  size_t nStart = 0;
  while (nStart < text.size()) {
    size_t nEnd = text.find('\n', nStart);
    if (nEnd == std::string::npos) nEnd = text.size();
    std::string line = text.substr(nStart, nEnd - nStart);
    nStart = nEnd + 1;
    char szLine[LINE_INPUT_MAX_CHAR];
    std::snprintf(szLine, sizeof(szLine), "%s", line.c_str());
    UcciCommStruct ucs;
    int nCommand = ParseIdleCommand(szLine, ucs);
    Clamp(nCommand, ucs);
    if (nCommand == UCCI_COMM_QUIT) continue;  // the loop would end; keep fuzzing
    EngineRunCommand(nCommand, ucs);
    // The busy parser sees the same lines during a search.
    std::snprintf(szLine, sizeof(szLine), "%s", line.c_str());
    ParseBusyCommand(szLine, ucs);
  }
  return 0;
}
