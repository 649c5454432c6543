// settings-gallery [--screen settings|about|profile] [--version X.Y.Z]
//                  [--level N] [--wins N] [--draws N] [--losses N]
//                  [--progress N] [xiangqi options]
// The settings, about or profile screen in the desktop host's window, pushed
// over a stand-in of the main menu. The numbers seed the player's standing
// (level, results against the computer, challenge progress) before the
// screen is built; --version is the application version the host reports.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "desktop/DesktopHost.h"
#include "desktop/HostOptions.h"
#include "tools/settings-gallery/SettingsGalleryApplication.h"

namespace {

void usage() {
  std::fputs(
      "usage: settings-gallery [--screen settings|about|profile] [--version X.Y.Z] [--level N] [--wins N]\n"
      "                        [--draws N] [--losses N] [--progress N] [xiangqi options]\n",
      stderr);
  std::fputs(HostOptions::usage(), stderr);
}

bool number(const std::string& text, int& out) {
  char* end = nullptr;
  const long value = std::strtol(text.c_str(), &end, 10);
  if (text.empty() || *end != '\0' || value < 0 || value > 1000000) return false;
  out = static_cast<int>(value);
  return true;
}

// Takes the gallery's own options out of args; false on a bad one.
bool takeOwnOptions(std::vector<std::string>& args, SettingsGalleryRoot::Options& options) {
  std::vector<std::string> rest;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    const bool hasValue = i + 1 < args.size();
    int* field = nullptr;
    if (a == "--level") field = &options.level;
    if (a == "--wins") field = &options.wins;
    if (a == "--draws") field = &options.draws;
    if (a == "--losses") field = &options.losses;
    if (a == "--progress") field = &options.progress;
    if (field != nullptr) {
      if (!hasValue || !number(args[++i], *field)) return false;
    } else if (a == "--screen" && hasValue) {
      options.screen = args[++i];
      if (!SettingsGalleryRoot::isScreen(options.screen)) return false;
    } else if (a == "--version" && hasValue) {
      options.version = args[++i];
    } else {
      rest.push_back(a);
    }
  }
  args = rest;
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  SettingsGalleryRoot::Options own;
  if (!takeOwnOptions(args, own)) {
    usage();
    return 2;
  }
  HostOptions options;
  std::string error;
  if (!HostOptions::parse(args, options, error)) {
    std::fprintf(stderr, "settings-gallery: %s\n", error.c_str());
    usage();
    return 2;
  }
  SettingsGalleryApplication application(own);
  DesktopHost host(options, argv[0]);
  return host.run(application);
}
