#pragma once

#include <poll.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/AIPlayer.h"

// Time limits for a computer player in tests: short, so a test whose engine
// stays silent ends soon, with room for sanitizer builds running side by
// side. The one place the tests that make computer players take them from.
inline AIPlayer::Timing QuickTiming() {
  AIPlayer::Timing t;
  t.ucciMs = 2000;
  t.ucciRetryMs = 1000;
  t.readyMs = 1000;
  t.quitMs = 500;
  t.settleMs = 500;
  t.graceMs = 300;
  t.searchGraceMs = 300;
  return t;
}

// A stand-in for the search engine: answers each command line as the test
// says, and records what it was sent. It ends at the end of its input, after
// "quit" when it answers that, or where the script answers DIES (an engine
// that crashes: its output closes).
class ScriptedEngine {
 public:
  static constexpr const char* DIES = "\x04dies";

  // Returns the reply lines for a command (each written with a newline).
  using Script = std::function<std::vector<std::string>(const std::string& line)>;

  explicit ScriptedEngine(Script script) : _state(std::make_shared<State>()) { _state->script = std::move(script); }

  AIPlayer::Engine body() const {
    std::shared_ptr<State> state = _state;
    return [state](int in, int out) { state->run(in, out); };
  }
  std::vector<std::string> received() const {
    std::lock_guard<std::mutex> lock(_state->mutex);
    return _state->lines;
  }
  int count(const std::string& prefix) const {
    int n = 0;
    for (const std::string& l : received()) n += l.compare(0, prefix.size(), prefix) == 0;
    return n;
  }
  // Blocks until a line beginning with `prefix` has been received `times` times.
  bool waitFor(const std::string& prefix, int times = 1, int ms = 5000) const {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (std::chrono::steady_clock::now() < deadline) {
      if (count(prefix) >= times) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
  }

  // The usual boot and bookkeeping answers, for scripts to fall back on.
  static std::vector<std::string> standard(const std::string& line) {
    if (line == "ucci") return {"id name scripted", "ucciok"};
    if (line == "isready") return {"readyok"};
    if (line == "quit") return {"bye"};
    return {};
  }

 private:
  struct State {
    std::mutex mutex;
    std::vector<std::string> lines;
    Script script;
    void run(int in, int out) {
      std::string buffer;
      char chunk[4096];
      for (;;) {
        const ssize_t n = ::read(in, chunk, sizeof(chunk));
        if (n <= 0) return;
        buffer.append(chunk, static_cast<size_t>(n));
        size_t end;
        while ((end = buffer.find('\n')) != std::string::npos) {
          const std::string line = buffer.substr(0, end);
          buffer.erase(0, end + 1);
          {
            std::lock_guard<std::mutex> lock(mutex);
            lines.push_back(line);
          }
          const std::vector<std::string> replies = script(line);
          for (const std::string& reply : replies) {
            if (reply == DIES) return;
            const std::string text = reply + "\n";
            if (::write(out, text.data(), text.size()) < 0) return;
          }
          if (line == "quit" && !replies.empty()) return;
        }
      }
    }
  };
  std::shared_ptr<State> _state;
};
