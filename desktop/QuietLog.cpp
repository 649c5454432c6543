/*
 * Replaces the log's sink with a prefix filter to stderr, then puts the previous one back.
 */
#include "desktop/QuietLog.h"

#include <cstdio>
#include <string>

QuietLog::QuietLog() {
  _previous = platform::Log::setSink([](const std::string& line) {
    if (line.rfind(PLAYER_PREFIX, 0) == 0) std::fprintf(stderr, "%s\n", line.c_str());
  });
}

QuietLog::~QuietLog() { platform::Log::setSink(std::move(_previous)); }
