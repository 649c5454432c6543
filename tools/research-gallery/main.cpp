// research-gallery --show NAME [desktop host options]: one scene of the
// research mode in a prepared state in the desktop host's window. Names:
// analysis, chooser, setting, editor, list, list-empty.
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "desktop/DesktopHost.h"
#include "desktop/HostOptions.h"
#include "tools/research-gallery/ResearchGalleryApplication.h"

namespace {

void usage() {
  std::fputs("usage: research-gallery --show NAME [xiangqi options]\n  names:", stderr);
  for (const std::string& name : ResearchGalleryApplication::showNames()) std::fprintf(stderr, " %s", name.c_str());
  std::fprintf(stderr, "\n%s", HostOptions::usage());
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  std::string show;
  auto flag = std::find(args.begin(), args.end(), "--show");
  if (flag != args.end() && flag + 1 != args.end()) {
    show = *(flag + 1);
    args.erase(flag, flag + 2);
  }
  const auto& names = ResearchGalleryApplication::showNames();
  if (std::find(names.begin(), names.end(), show) == names.end()) {
    usage();
    return 2;
  }
  HostOptions options;
  std::string error;
  if (!HostOptions::parse(args, options, error)) {
    std::fprintf(stderr, "research-gallery: %s\n", error.c_str());
    usage();
    return 2;
  }
  ResearchGalleryApplication application(show);
  DesktopHost host(options, argv[0]);
  return host.run(application);
}
