// Runs engine commands in-process, replies captured from a pipe: the search
// tests read exactly what a front end would read.
#pragma once

#include <fcntl.h>
#include <unistd.h>

#include <string>

#include "engine/HashTable.h"
#include "engine/PipeStruct.h"
#include "engine/Search.h"
#include "engine/UcciEngine.h"

class EngineHarness {
 public:
  bool Boot() {
    if (pipe(nCommand) != 0 || pipe(nReply) != 0) return false;
    fcntl(nReply[0], F_SETFL, O_NONBLOCK);
    serverReadFD = nCommand[0];
    serverWriteFD = nReply[1];
    engine_force_exit = false;
    pipeStd.Open();
    EngineLineReset();
    if (!EngineBoot()) return false;
    Search.bUseBook = false;
    return true;
  }
  ~EngineHarness() {
    EngineShutdown();
    for (int fd : {nCommand[0], nCommand[1], nReply[0], nReply[1]}) {
      if (fd >= 0) close(fd);
    }
  }
  // Runs each command as the idle loop would and returns the replies.
  std::string Run(std::initializer_list<const char *> lines) {
    for (const char *sz : lines) {
      std::string s(sz);
      char szLine[8192];
      snprintf(szLine, sizeof(szLine), "%s", s.c_str());
      UcciCommStruct ucs;
      int n = ParseIdleCommand(szLine, ucs);
      EngineRunCommand(n, ucs);
    }
    return Drain();
  }
  std::string Drain() {
    std::string out;
    char buf[4096];
    ssize_t n;
    while ((n = read(nReply[0], buf, sizeof(buf))) > 0) out.append(buf, size_t(n));
    return out;
  }
  // The line starting with the prefix (without its newline), or "".
  static std::string LineWith(const std::string &out, const std::string &prefix) {
    size_t p = out.find("\n" + prefix);
    if (out.compare(0, prefix.size(), prefix) == 0) p = 0;
    else if (p != std::string::npos) p++;
    if (p == std::string::npos) return "";
    return out.substr(p, out.find('\n', p) - p);
  }

 private:
  int nCommand[2] = {-1, -1};
  int nReply[2] = {-1, -1};
};
