// beginner-gallery [--scene map|l1..l10|mission1|mission2] [--progress N]
//                  [--hearts N] [--level N] [xiangqi options]
// The beginner course's scenes in the desktop host's window, pushed over a
// stand-in of the main menu, with the stored progress, hearts and beginner
// level set first.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "desktop/DesktopHost.h"
#include "desktop/HostOptions.h"
#include "tools/beginner-gallery/BeginnerGalleryApplication.h"

namespace {

void usage() {
  std::fputs(
      "usage: beginner-gallery [--scene map|l1..l10|mission1|mission2] [--progress N] [--hearts N] [--level N] "
      "[xiangqi options]\n",
      stderr);
  std::fputs(HostOptions::usage(), stderr);
}

// Takes the gallery's own options out of args and leaves the others, in order, for
// HostOptions::parse. Returns false for an unknown scene name, with args untouched.
bool takeOwnOptions(std::vector<std::string>& args, BeginnerGalleryRoot::Options& options) {
  std::vector<std::string> rest;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // An option given last, without a value, is not taken here and goes on to the host's parser.
    const bool hasValue = i + 1 < args.size();
    if (a == "--scene" && hasValue) {
      options.scene = args[++i];
      const std::vector<std::string> known = {"map", "l1", "l2", "l3",  "l4",       "l5",      "l6",
                                              "l7",  "l8", "l9", "l10", "mission1", "mission2"};
      bool ok = false;
      for (const std::string& k : known) ok = ok || k == options.scene;
      if (!ok) return false;
    } else if (a == "--progress" && hasValue) {
      // atoi gives 0 for text that is no number, and the root stores 0 like any other value; only
      // a negative number means "leave as it is".
      options.progress = std::atoi(args[++i].c_str());
    } else if (a == "--hearts" && hasValue) {
      options.hearts = std::atoi(args[++i].c_str());
    } else if (a == "--level" && hasValue) {
      options.level = std::atoi(args[++i].c_str());
    } else {
      rest.push_back(a);
    }
  }
  // Replaced only after the loop, which reads args by index and by reference.
  args = rest;
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  BeginnerGalleryRoot::Options own;
  // Must run before HostOptions::parse, which is given only what is left over. Both failures print
  // the usage and exit with 2.
  if (!takeOwnOptions(args, own)) {
    usage();
    return 2;
  }
  HostOptions options;
  std::string error;
  if (!HostOptions::parse(args, options, error)) {
    std::fprintf(stderr, "beginner-gallery: %s\n", error.c_str());
    usage();
    return 2;
  }
  // Declared before the host and so destroyed after it.
  BeginnerGalleryApplication application(own);
  DesktopHost host(options, argv[0]);
  return host.run(application);
}
