#pragma once

#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace platform {

// The engine's log: printf-style lines written from any thread (main, the
// task pool's workers, the computer player's threads, host and SDK threads).
// Lines go to standard error unless a sink is installed; tests install one
// through LogCapture to assert exact lines.
class Log {
 public:
  using Sink = std::function<void(const std::string& line)>;

  static void write(const char* format, ...) __attribute__((format(printf, 1, 2)));
  static void writeLine(const std::string& line);

  // Returns the sink that was installed before, so captures can nest.
  static Sink setSink(Sink sink);

 private:
  static std::mutex& mutex();
  static Sink& sink();
};

// Collects every line logged while it lives, then restores the previous sink.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  std::vector<std::string> lines() const;
  bool contains(const std::string& line) const;
  int count(const std::string& line) const;
  void clear();

 private:
  mutable std::mutex _mutex;
  std::vector<std::string> _lines;
  Log::Sink _previous;
};

}  // namespace platform
