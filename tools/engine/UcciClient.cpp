/*
 * Runs an engine as a child process joined by two pipes and turns its output bytes into lines.
 * Start has to come first, since Send and the awaits use the descriptors it stores. Both awaits
 * draw on ReadLine, which keeps the bytes after a newline in a shared buffer, so each call resumes
 * where the last one stopped.
 */
#include "tools/engine/UcciClient.h"

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>

UcciClient::~UcciClient() {
  if (toEngine >= 0) {
    Send("quit");
    Await("bye", 2000);
    close(toEngine);
  }
  if (fromEngine >= 0) close(fromEngine);
  if (pid > 0) {
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
  }
}

bool UcciClient::Start(const std::string &commandLine) {
  // Writing to an engine that has exited would otherwise end this process by signal. Ignored, the
  // write returns -1 and Send gives up. The setting holds for the whole process.
  signal(SIGPIPE, SIG_IGN);
  int in[2], out[2];
  if (pipe(in) != 0) return false;
  if (pipe(out) != 0) {
    close(in[0]);
    close(in[1]);
    return false;
  }
  pid = fork();
  if (pid < 0) return false;
  if (pid == 0) {
    dup2(in[0], 0);
    dup2(out[1], 1);
    close(in[0]);
    close(in[1]);
    close(out[0]);
    close(out[1]);
    execl("/bin/sh", "sh", "-c", commandLine.c_str(), static_cast<char *>(nullptr));
    _exit(127);
  }
  // The parent drops the child's ends: while it held out[1] open, read would not report end of
  // file after the engine exits.
  close(in[0]);
  close(out[1]);
  toEngine = in[1];
  fromEngine = out[0];
  Send("ucci");
  return Await("ucciok", 10000) == "ucciok";
}

void UcciClient::Send(const std::string &line) {
  std::string text = line + "\n";
  size_t done = 0;
  while (done < text.size()) {
    ssize_t n = write(toEngine, text.data() + done, text.size() - done);
    if (n <= 0) return;
    done += size_t(n);
  }
}

bool UcciClient::ReadLine(std::string &line, int timeoutMs) {
  auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  for (;;) {
    // One read may bring several lines: "a\nb\n" yields "a" now and "b" on the next call, without
    // touching the pipe.
    size_t p = buffer.find('\n');
    if (p != std::string::npos) {
      line = buffer.substr(0, p);
      buffer.erase(0, p + 1);
      if (!line.empty() && line.back() == '\r') line.pop_back();
      return true;
    }
    // Time left is measured against a fixed deadline, so output trickling in without a newline
    // cannot stretch the wait.
    int left =
        int(std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()).count());
    if (left <= 0) return false;
    pollfd pfd{fromEngine, POLLIN, 0};
    if (poll(&pfd, 1, left) <= 0) continue;
    char buf[4096];
    ssize_t n = read(fromEngine, buf, sizeof(buf));
    if (n <= 0) return false;
    buffer.append(buf, size_t(n));
  }
}

std::string UcciClient::Await(const std::string &prefix, int timeoutMs) {
  lastInfo.clear();
  auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  std::string line;
  for (;;) {
    int left =
        int(std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()).count());
    if (left <= 0 || !ReadLine(line, left)) return "";
    // Only the start is compared: "ucciok2" would pass here, and Start then refuses it by
    // comparing the whole line.
    if (line.compare(0, prefix.size(), prefix) == 0) return line;
    if (!line.empty()) lastInfo += line + "\n";
  }
}

std::string UcciClient::AwaitResult(int timeoutMs) {
  lastInfo.clear();
  auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  std::string line;
  for (;;) {
    int left =
        int(std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()).count());
    if (left <= 0 || !ReadLine(line, left)) return "";
    if (line.compare(0, 8, "bestmove") == 0 || line.compare(0, 10, "nobestmove") == 0) return line;
    if (!line.empty()) lastInfo += line + "\n";
  }
}
