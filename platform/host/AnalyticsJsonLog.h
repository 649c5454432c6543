#pragma once

#include <cstdint>
#include <fstream>
#include <functional>
#include <mutex>
#include <string>

#include "platform/sdk/Analytics.h"

namespace platform {

// The desktop host's analytics: every collected event appended to a file as
// one line of JSON,
//   {"time":1712345678901,"event":"select_content","params":{"content_type":"ADS","item_id":"NONE"}}
// with the time in milliseconds since the epoch, text parameters as strings
// and numbers as numbers. Lines are flushed as they are written, so a crash
// loses none. Thread-safe.
class AnalyticsJsonLog {
 public:
  static constexpr const char* FILE_NAME = "analytics.jsonl";
  using Clock = std::function<int64_t()>;

  // Appends to `path`; isOpen() tells whether the file could be opened.
  explicit AnalyticsJsonLog(const std::string& path, Clock clock = Clock());
  AnalyticsJsonLog(const AnalyticsJsonLog&) = delete;
  AnalyticsJsonLog& operator=(const AnalyticsJsonLog&) = delete;

  // The file in the writable directory.
  static std::string defaultPath();
  static std::string toJson(const sdk::Analytics::Event& event, int64_t timeMs);

  bool isOpen() const { return _out.is_open(); }
  void write(const sdk::Analytics::Event& event);
  // Sends the stand-in SDK's collected events here; detach before this goes.
  void attachToSdk();
  static void detachFromSdk();

 private:
  mutable std::mutex _mutex;
  std::ofstream _out;
  Clock _clock;
};

}  // namespace platform
