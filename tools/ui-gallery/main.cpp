// ui-gallery --popup NAME [desktop host options]: one popup of the interface
// kit over a game table in the desktop host's window. Names: menu,
// textfield, dialog, dialogview, handicap, message, popupmenu, save, share,
// settings.
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "desktop/DesktopHost.h"
#include "desktop/HostOptions.h"
#include "tools/ui-gallery/GalleryApplication.h"
#include "tools/ui-gallery/GalleryScene.h"

namespace {

void usage() {
  std::fputs("usage: ui-gallery --popup NAME [xiangqi options]\n  names:", stderr);
  for (const std::string& name : GalleryScene::popupNames()) std::fprintf(stderr, " %s", name.c_str());
  std::fprintf(stderr, "\n%s", HostOptions::usage());
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  std::string popup;
  auto flag = std::find(args.begin(), args.end(), "--popup");
  if (flag != args.end() && flag + 1 != args.end()) {
    popup = *(flag + 1);
    args.erase(flag, flag + 2);
  }
  const auto& names = GalleryScene::popupNames();
  if (std::find(names.begin(), names.end(), popup) == names.end()) {
    usage();
    return 2;
  }
  HostOptions options;
  std::string error;
  if (!HostOptions::parse(args, options, error)) {
    std::fprintf(stderr, "ui-gallery: %s\n", error.c_str());
    usage();
    return 2;
  }
  GalleryApplication application(popup);
  DesktopHost host(options, argv[0]);
  return host.run(application);
}
