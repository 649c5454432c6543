/*
 * Turns analytics events into lines of JSON and appends them to a file. Events come in through
 * write, either directly or from the sink that attachToSdk installs; toJson builds the whole line
 * before anything reaches the stream. The clock is read under the same lock as the write.
 */
#include "platform/host/AnalyticsJsonLog.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <locale>
#include <sstream>

#include "platform/FileUtils.h"
#include "platform/sdk/FakeSdk.h"

namespace platform {

namespace {

void appendQuoted(std::string& out, const std::string& text) {
  out += '"';
  for (unsigned char c : text) {
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default:
        if (c < 0x20) {
          char escaped[8];
          std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
          out += escaped;
        } else {
          out += static_cast<char>(c);
        }
    }
  }
  out += '"';
}

struct ValueWriter {
  std::string& out;
  void operator()(int64_t value) const { out += std::to_string(value); }
  void operator()(double value) const {
    if (!std::isfinite(value)) {
      out += "null";  // JSON has no infinities
      return;
    }
    std::ostringstream text;
    // The classic locale keeps the decimal separator a point, as JSON needs, whatever the global
    // locale is.
    text.imbue(std::locale::classic());
    // Seventeen significant digits are enough to read the same double back; 0.1 is written as
    // 0.10000000000000001.
    text.precision(17);
    text << value;
    out += text.str();
  }
  void operator()(const std::string& value) const { appendQuoted(out, value); }
};

int64_t wallClockMs() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

}  // namespace

// An empty clock falls back to the wall clock, so write can call _clock without checking it.
AnalyticsJsonLog::AnalyticsJsonLog(const std::string& path, Clock clock)
    : _out(path, std::ios::out | std::ios::app | std::ios::binary), _clock(clock ? std::move(clock) : wallClockMs) {}

std::string AnalyticsJsonLog::defaultPath() { return FileUtils::getInstance()->getWritablePath() + FILE_NAME; }

std::string AnalyticsJsonLog::toJson(const sdk::Analytics::Event& event, int64_t timeMs) {
  std::string out = "{\"time\":" + std::to_string(timeMs) + ",\"event\":";
  appendQuoted(out, event.name);
  out += ",\"params\":{";
  bool first = true;
  for (const sdk::Analytics::Parameter& parameter : event.parameters) {
    if (!first) out += ',';
    first = false;
    appendQuoted(out, parameter.name);
    out += ':';
    std::visit(ValueWriter{out}, parameter.value);
  }
  out += "}}";
  return out;
}

void AnalyticsJsonLog::write(const sdk::Analytics::Event& event) {
  std::lock_guard<std::mutex> lock(_mutex);
  // With no open file the event is dropped silently.
  if (!_out.is_open()) return;
  _out << toJson(event, _clock()) << '\n';
  _out.flush();
}

void AnalyticsJsonLog::attachToSdk() {
  // The sink holds a bare pointer to this log, so it must not outlive it.
  sdk::FakeSdk::getInstance().setAnalyticsSink([this](const sdk::Analytics::Event& event) { write(event); });
}

void AnalyticsJsonLog::detachFromSdk() { sdk::FakeSdk::getInstance().setAnalyticsSink(nullptr); }

}  // namespace platform
