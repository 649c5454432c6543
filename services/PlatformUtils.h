#pragma once

#include <functional>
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
  // Hands a text to the host's share sheet under a title, with two further
  // texts the host may use (the settings screen leaves both empty).
  static void shareText(const std::string& title, const std::string& text, const std::string& extra1,
                        const std::string& extra2);

  // A chessbook file handed over by the system, from any thread. Before the
  // main menu is shown the path is kept (a later one replaces it); after,
  // it is opened on the main thread.
  static void handleNewIntent(const std::string& path);
  // Main thread, once the main menu has replaced the welcome scene: from
  // now on handed-over files are opened, the kept one first.
  static void initForNewIntent();

  // What opens a handed-over file on the main thread (the application shell
  // turns it into an analysis scene over the main menu). Set on the main
  // thread before the main menu is shown; without one a file is only logged.
  using ChessbookOpener = std::function<void(const std::string& path)>;
  static void setChessbookOpener(ChessbookOpener opener);

  // Guarded by one mutex inside (tests reset them directly).
  static std::string path;
  static bool inited;

 private:
  // Main thread: the opening step, posted once per handed-over path.
  static void openChessbook(const std::string& path);
  static ChessbookOpener& chessbookOpener();
};
