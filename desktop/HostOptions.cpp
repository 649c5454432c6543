/*
 * Turns the argument list into a HostOptions in one pass from left to right, stopping at the first
 * mistake with a message for the user. Options that take a value consume the next argument, and
 * the small converters check numbers, sizes and switches before they store them. Fields that no
 * argument names keep their defaults, which is how the host can tell "not given" from a chosen
 * value.
 */
#include "desktop/HostOptions.h"

#include <cstdio>
#include <cstdlib>

namespace {

bool toInt(const std::string& text, int low, int high, int& out) {
  char* end = nullptr;
  const long value = std::strtol(text.c_str(), &end, 10);
  // The whole text must be a number: "12a" stops at the 'a' and is refused. A number too big for
  // long comes back as the limit of long, which the bounds refuse too. The output is written on
  // success alone.
  if (text.empty() || *end != '\0' || value < low || value > high) return false;
  out = static_cast<int>(value);
  return true;
}

bool toSize(const std::string& text, int& width, int& height) {
  const size_t x = text.find('x');
  if (x == std::string::npos) return false;
  // "540x960" splits at index 3 into 540 and 960. A second 'x' stays in the height's text and
  // makes it fail. The width may already be stored when the height is refused.
  return toInt(text.substr(0, x), 64, 8192, width) && toInt(text.substr(x + 1), 64, 8192, height);
}

bool toSwitch(const std::string& text, int& out) {
  if (text == "on" || text == "yes" || text == "1") {
    out = 1;
    return true;
  }
  if (text == "off" || text == "no" || text == "0") {
    out = 0;
    return true;
  }
  return false;
}

}  // namespace

const char* HostOptions::usage() {
  return "usage: xiangqi [options] [chessbook-file]\n"
         "  --size WxH          window size (default 540x960)\n"
         "  --software          draw with the software renderer\n"
         "  --frames N          run N frames with a fixed step, then exit\n"
         "  --screenshot FILE   write the window as PNG before exiting\n"
         "  --script FILE       play a script of taps, drags, keys, waits and screenshots, then exit\n"
         "  --output-dir DIR    where the script's relative screenshot paths go\n"
         "  --data-dir DIR      the writable directory (default $XDG_DATA_HOME/xiangqi/)\n"
         "  --asset-root DIR    the game's assets (default: found beside the program, or $XQ_ASSET_ROOT)\n"
         "  --country CC        the country code the host reports (default: the locale's, else US)\n"
         "  --wifi on|off       the Wi-Fi state the host reports (default on)\n"
         "  --verbose           print every line of the log, not only the player's\n";
}

bool HostOptions::parse(const std::vector<std::string>& args, HostOptions& o, std::string& error) {
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    auto value = [&](std::string& out) {
      if (i + 1 >= args.size()) {
        error = arg + " needs a value";
        return false;
      }
      // Moving the loop's own index keeps the value from being read as an argument of its own. The
      // next argument is taken whatever it looks like, so "--script --verbose" names a script
      // called "--verbose".
      out = args[++i];
      return true;
    };
    auto fail = [&](const char* message) {
      error = message;
      return false;
    };
    std::string v;
    if (arg == "--help" || arg == "-h") {
      // Parsing goes on after this, so a bad option later in the line still reports an error
      // instead of the help.
      o.help = true;
    } else if (arg == "--verbose") {
      o.verbose = true;
    } else if (arg == "--software") {
      o.software = true;
    } else if (arg == "--size") {
      if (!value(v)) return false;
      if (!toSize(v, o.width, o.height)) return fail("--size wants WxH, such as 540x960");
    } else if (arg == "--frames") {
      if (!value(v)) return false;
      // The lower bound of 1 keeps 0 free to mean "not given", which isAutomated() relies on.
      if (!toInt(v, 1, 10000000, o.frames)) return fail("--frames wants a positive number");
    } else if (arg == "--wifi") {
      if (!value(v)) return false;
      if (!toSwitch(v, o.wifi)) return fail("--wifi wants on or off");
    } else if (arg == "--screenshot") {
      if (!value(o.screenshot)) return false;
    } else if (arg == "--script") {
      if (!value(o.script)) return false;
    } else if (arg == "--output-dir") {
      if (!value(o.outputDir)) return false;
    } else if (arg == "--data-dir") {
      if (!value(o.dataDir)) return false;
    } else if (arg == "--asset-root") {
      if (!value(o.assetRoot)) return false;
    } else if (arg == "--country") {
      if (!value(o.countryCode)) return false;
    } else if (arg.size() > 1 && arg[0] == '-') {
      // A lone "-" does not come here; it counts as a file name.
      error = "unknown option " + arg;
      return false;
    } else if (o.chessbook.empty()) {
      o.chessbook = arg;
    } else {
      error = "one chessbook file at a time";
      return false;
    }
  }
  return true;
}
