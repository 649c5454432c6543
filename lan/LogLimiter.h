#pragma once

#include <chrono>
#include <cstddef>
#include <mutex>

// Keeps a line that a peer can trigger at will (one per datagram) from
// filling the log: at most `perSecond` lines a second get through, the rest
// are counted, and the next line written says how many were left out.
class LogLimiter {
 public:
  explicit LogLimiter(size_t perSecond = 5) : _perSecond(perSecond) {}

  void write(const char* format, ...) __attribute__((format(printf, 2, 3)));

 private:
  std::mutex _mutex;
  size_t _perSecond;
  std::chrono::steady_clock::time_point _windowStart;
  size_t _inWindow = 0;
  size_t _skipped = 0;
};
