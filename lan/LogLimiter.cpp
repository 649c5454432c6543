/*
 * Counts lines per window under a mutex, then formats and writes them after releasing it, so a
 * slow log does not block other callers here.
 */
#include "lan/LogLimiter.h"

#include <cstdarg>
#include <cstdio>

#include "platform/Log.h"

void LogLimiter::write(const char* format, ...) {
  size_t skipped = 0;
  {
    std::lock_guard<std::mutex> lock(_mutex);
    const auto now = std::chrono::steady_clock::now();
    if (now - _windowStart >= std::chrono::seconds(1)) {
      _windowStart = now;
      _inWindow = 0;
    }
    if (_inWindow >= _perSecond) {
      ++_skipped;
      return;
    }
    ++_inWindow;
    // Taken and cleared under the lock, so one line alone reports these.
    skipped = _skipped;
    _skipped = 0;
  }
  char line[512];
  va_list args;
  va_start(args, format);
  std::vsnprintf(line, sizeof line, format, args);
  va_end(args);
  if (skipped > 0) {
    platform::Log::write("%s (%zu like it left out)", line, skipped);
  } else {
    platform::Log::write("%s", line);
  }
}
