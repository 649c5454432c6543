#include <csignal>
#include <cstdio>
#include <string>
#include <vector>

#include "app/AppDelegate.h"
#include "app/StartHook.h"
#include "desktop/DesktopHost.h"
#include "desktop/HostOptions.h"

int main(int argc, char** argv) {
  HostOptions options;
  std::string error;
  if (!HostOptions::parse(std::vector<std::string>(argv + 1, argv + argc), options, error)) {
    std::fprintf(stderr, "xiangqi: %s\n%s", error.c_str(), HostOptions::usage());
    return 2;
  }
  if (options.help) {
    std::fputs(HostOptions::usage(), stdout);
    return 0;
  }
  // A write past the file-size limit then fails like any failed write
  // (the store and the copies handle those) instead of killing the game.
  std::signal(SIGXFSZ, SIG_IGN);
  // The host first, so its log settings hold from the library's first line.
  DesktopHost host(options, argv[0]);
  // As a phone's host does once it has loaded the library.
  xq_app_init(nullptr);
  AppDelegate* application = xq_app_delegate();
  if (application == nullptr) return 1;
  return host.run(*application);
}
