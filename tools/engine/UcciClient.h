// A UCCI engine in a child process, driven over its standard input and
// output: what the match runner and the book builder talk to.
#pragma once

#include <sys/types.h>

#include <string>

class UcciClient {
 public:
  UcciClient() = default;
  UcciClient(const UcciClient &) = delete;
  UcciClient &operator=(const UcciClient &) = delete;
  ~UcciClient();

  // Starts the command line through /bin/sh and waits for "ucciok".
  bool Start(const std::string &commandLine);
  void Send(const std::string &line);
  // The next line starting with the prefix; "" when none comes in time or
  // the engine went away.
  std::string Await(const std::string &prefix, int timeoutMs);
  // The "bestmove" or "nobestmove" line of a search.
  std::string AwaitResult(int timeoutMs);
  // Lines read while awaiting, in order (cleared by each Await).
  const std::string &LastInfo() const { return lastInfo; }

 private:
  bool ReadLine(std::string &line, int timeoutMs);
  pid_t pid = -1;
  int toEngine = -1, fromEngine = -1;
  std::string buffer, lastInfo;
};
