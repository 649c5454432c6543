// match-gallery [--table fight|local] [--fen POSITION] [--level N] [--black]
//               [xiangqi options]
// The game against the computer (or the two-player game) in the desktop
// host's window, pushed over a stand-in of the main menu. --fen resumes that
// position as a kept game; --black plays black; --level sets the stored level.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "desktop/DesktopHost.h"
#include "desktop/HostOptions.h"
#include "tools/match-gallery/MatchGalleryApplication.h"

namespace {

void usage() {
  std::fputs("usage: match-gallery [--table fight|local] [--fen POSITION] [--level N] [--black] [xiangqi options]\n",
             stderr);
  std::fputs(HostOptions::usage(), stderr);
}

// Takes the gallery's own options out of args; false on a bad one.
bool takeOwnOptions(std::vector<std::string>& args, MatchGalleryRoot::Options& options) {
  std::vector<std::string> rest;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    const bool hasValue = i + 1 < args.size();
    if (a == "--black") {
      options.black = true;
    } else if (a == "--table" && hasValue) {
      options.table = args[++i];
      if (options.table != "fight" && options.table != "local") return false;
    } else if (a == "--fen" && hasValue) {
      options.fen = args[++i];
    } else if (a == "--level" && hasValue) {
      options.level = std::atoi(args[++i].c_str());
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
  MatchGalleryRoot::Options own;
  if (!takeOwnOptions(args, own)) {
    usage();
    return 2;
  }
  HostOptions options;
  std::string error;
  if (!HostOptions::parse(args, options, error)) {
    std::fprintf(stderr, "match-gallery: %s\n", error.c_str());
    usage();
    return 2;
  }
  MatchGalleryApplication application(own);
  DesktopHost host(options, argv[0]);
  return host.run(application);
}
