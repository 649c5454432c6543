/*
 * Passes calls to the host activity by method name and signature, and takes in chessbook files
 * that the system hands over. Such a file is either kept in one static path or posted to the main
 * thread, depending on a flag that initForNewIntent sets once. Both roads end in openChessbook,
 * which calls the registered opener.
 */
#include "services/PlatformUtils.h"

#include <mutex>
#include <utility>

#include "platform/Director.h"
#include "platform/HostBridge.h"
#include "platform/Log.h"

std::string PlatformUtils::path;
bool PlatformUtils::inited = false;

namespace {

std::mutex& newIntentMutex() {
  // Allocated once and never destroyed, so a thread that hands over a file while the process ends
  // still finds a usable mutex.
  static std::mutex* m = new std::mutex();
  return *m;
}

}  // namespace

std::string PlatformUtils::getCurrentCountryCode() {
  return platform::HostBridge::getInstance().callStaticString(ACTIVITY_CLASS, "getCurrentCountryCode",
                                                              "()Ljava/lang/String;");
}

void PlatformUtils::shareFile(const std::string& title, const std::string& path) {
  platform::HostBridge::getInstance().callStaticVoid(ACTIVITY_CLASS, "share", "(Ljava/lang/String;Ljava/lang/String;)V",
                                                     {title, path});
}

void PlatformUtils::shareText(const std::string& title, const std::string& text, const std::string& extra1,
                              const std::string& extra2) {
  platform::HostBridge::getInstance().callStaticVoid(
      ACTIVITY_CLASS, "share", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V",
      {title, text, extra1, extra2});
}

void PlatformUtils::handleNewIntent(const std::string& handedOver) {
  std::lock_guard<std::mutex> lock(newIntentMutex());
  // The flag is tested and the path stored under one lock. Otherwise initForNewIntent could run
  // between the two and the file would stay in the path, never opened.
  if (!inited) {
    path = handedOver;
    return;
  }
  // The path is captured by value because the task may run after the caller's string is gone.
  platform::Director::getInstance().getScheduler().postToMainThread([handedOver] { openChessbook(handedOver); });
}

void PlatformUtils::initForNewIntent() {
  std::string kept;
  {
    std::lock_guard<std::mutex> lock(newIntentMutex());
    // A second call stops here, so the main menu may be shown again without any effect on
    // handed-over files.
    if (inited) return;
    inited = true;
    // The swap takes the path and leaves it empty in one step; the posting then happens outside
    // the lock.
    kept.swap(path);
  }
  if (kept.empty()) return;
  platform::Director::getInstance().getScheduler().postToMainThread([kept] { openChessbook(kept); });
}

PlatformUtils::ChessbookOpener& PlatformUtils::chessbookOpener() {
  static ChessbookOpener* opener = new ChessbookOpener();
  return *opener;
}

void PlatformUtils::setChessbookOpener(ChessbookOpener opener) { chessbookOpener() = std::move(opener); }

void PlatformUtils::openChessbook(const std::string& handedOver) {
  if (handedOver.empty()) return;
  const ChessbookOpener& opener = chessbookOpener();
  // The opener is looked up when the task runs, not when the file arrives, so one set in between
  // is still used.
  if (!opener) {
    platform::Log::write("PlatformUtils: %s not opened: nothing opens chessbooks here", handedOver.c_str());
    return;
  }
  opener(handedOver);
}
