#pragma once

#include <string>

// Calls into the host application's activity: the device's country code and
// handing a file to the host to share with other applications. Every call
// degrades quietly when the host lacks the method (an empty text, no action).
// Main thread.
class PlatformUtils {
 public:
  // The host activity's class as the host bridge knows it.
  static constexpr const char* ACTIVITY_CLASS = "org/example/xiangqi/AppActivity";

  PlatformUtils() = delete;

  // Such as "CN"; "" when the host has no such method.
  static std::string getCurrentCountryCode();
  // Hands the file to the host's share sheet and returns at once. Callers
  // pass the title "PGN File" and a chessbook just written.
  static void shareFile(const std::string& title, const std::string& path);

  // The opening of files handed over by the system (the application shell
  // owns these).
  static std::string path;
  static bool inited;
};
