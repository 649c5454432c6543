#pragma once

#include <cstddef>
#include <string>

// Opening a web address: the desktop host only logs it ("Open URL: ..."),
// both for the engine's openURL (recorded by the platform's device facts,
// picked up at every pump) and for the activity's openURL(url) bridge call.
class UrlOpener {
 public:
  UrlOpener();
  ~UrlOpener();
  UrlOpener(const UrlOpener&) = delete;
  UrlOpener& operator=(const UrlOpener&) = delete;

  // Logs the addresses the engine opened since the last pump; once a frame.
  void pump();
  static void open(const std::string& url);

 private:
  size_t _seen = 0;
};
