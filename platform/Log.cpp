/*
 * Formats log lines and hands them to one process-wide sink, or to standard error when none is
 * set. A single mutex guards both the sink and each write, so lines from different threads don't
 * mix. LogCapture installs itself as the sink and puts the old one back when destroyed, so nested
 * captures must end in reverse order.
 */
#include "platform/Log.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>

namespace platform {

std::mutex& Log::mutex() {
  static std::mutex m;
  return m;
}

Log::Sink& Log::sink() {
  static Sink s;
  return s;
}

void Log::write(const char* format, ...) {
  va_list args;
  va_start(args, format);
  // Measuring uses up an argument list, so the first pass works on a copy.
  va_list copy;
  va_copy(copy, args);
  const int length = std::vsnprintf(nullptr, 0, format, copy);
  va_end(copy);
  std::string line(length > 0 ? static_cast<size_t>(length) : 0, '\0');
  if (length > 0) std::vsnprintf(line.data(), line.size() + 1, format, args);
  va_end(args);
  writeLine(line);
}

void Log::writeLine(const std::string& line) {
  std::lock_guard<std::mutex> lock(mutex());
  if (sink()) {
    // Called with the lock held, so a sink must not log or change the sink itself.
    sink()(line);
    return;
  }
  std::fprintf(stderr, "%s\n", line.c_str());
}

Log::Sink Log::setSink(Sink next) {
  std::lock_guard<std::mutex> lock(mutex());
  Sink previous = std::move(sink());
  sink() = std::move(next);
  return previous;
}

LogCapture::LogCapture() {
  _previous = Log::setSink([this](const std::string& line) {
    std::lock_guard<std::mutex> lock(_mutex);
    _lines.push_back(line);
  });
}

LogCapture::~LogCapture() { Log::setSink(std::move(_previous)); }

std::vector<std::string> LogCapture::lines() const {
  std::lock_guard<std::mutex> lock(_mutex);
  return _lines;
}

bool LogCapture::contains(const std::string& line) const { return count(line) > 0; }

int LogCapture::count(const std::string& line) const {
  std::lock_guard<std::mutex> lock(_mutex);
  return static_cast<int>(std::count(_lines.begin(), _lines.end(), line));
}

void LogCapture::clear() {
  std::lock_guard<std::mutex> lock(_mutex);
  _lines.clear();
}

}  // namespace platform
