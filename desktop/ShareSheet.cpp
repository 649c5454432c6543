/*
 * Answers the game's share calls by leaving a file in the shared folder. The constructor registers
 * three bridge entries that unpack their arguments and call shareFile() or shareText(); the
 * destructor removes them, since their handlers hold this object's address. Both ways make the
 * folder first, and both return the resulting path or an empty string.
 */
#include "desktop/ShareSheet.h"

#include <filesystem>
#include <fstream>

#include "desktop/HostActivity.h"
#include "platform/HostBridge.h"
#include "platform/Log.h"

namespace fs = std::filesystem;
using platform::HostArguments;
using platform::HostBridge;
using platform::HostValue;
using platform::Log;

namespace {

// A missing argument or one of another type reads as an empty string, so a short call does not
// throw.
std::string text(const HostArguments& args, size_t i) {
  if (i >= args.size()) return "";
  const std::string* value = std::get_if<std::string>(&args[i]);
  return value ? *value : "";
}

// A file name made of the title's plain letters, so no title can reach
// outside the folder or make an odd name.
std::string fileNameFor(const std::string& title) {
  // "My Game: 1" becomes "My_Game_1.txt": spaces turn into single underscores and the colon is
  // dropped.
  std::string name;
  for (char c : title) {
    const bool plain =
        (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
    if (plain) name += c;
    if (c == ' ' && !name.empty() && name.back() != '_') name += '_';
    // The limit of 48 characters is for the name alone; ".txt" is added after it.
    if (name.size() >= 48) break;
  }
  while (!name.empty() && name.back() == '_') name.pop_back();
  // A title without one plain letter or digit, such as one wholly in Chinese, ends up as
  // "shared.txt".
  return (name.empty() ? "shared" : name) + ".txt";
}

}  // namespace

ShareSheet::ShareSheet(std::string writableDirectory) : _writable(std::move(writableDirectory)) {
  if (!_writable.empty() && _writable.back() != '/') _writable += '/';
  HostBridge& bridge = HostBridge::getInstance();
  bridge.registerStaticMethod(HostActivity::CLASS_PATH, "share", HostActivity::TWO_STRINGS,
                              [this](const HostArguments& args) {
                                shareFile(text(args, 0), text(args, 1));
                                return HostValue();
                              });
  // The application's own share (title, text and two texts the desktop has
  // no use for): the text is written like any other.
  bridge.registerStaticMethod(HostActivity::CLASS_PATH, "share", HostActivity::FOUR_STRINGS,
                              [this](const HostArguments& args) {
                                shareText(text(args, 0), text(args, 1));
                                return HostValue();
                              });
  bridge.registerStaticMethod(HostActivity::CLASS_PATH, "shareText", HostActivity::TWO_STRINGS,
                              [this](const HostArguments& args) {
                                shareText(text(args, 0), text(args, 1));
                                return HostValue();
                              });
}

ShareSheet::~ShareSheet() {
  HostBridge& bridge = HostBridge::getInstance();
  // The method name and signature must match the registration, because "share" is registered under
  // two signatures.
  bridge.unregisterStaticMethod(HostActivity::CLASS_PATH, "share", HostActivity::TWO_STRINGS);
  bridge.unregisterStaticMethod(HostActivity::CLASS_PATH, "share", HostActivity::FOUR_STRINGS);
  bridge.unregisterStaticMethod(HostActivity::CLASS_PATH, "shareText", HostActivity::TWO_STRINGS);
}

bool ShareSheet::makeFolder() const {
  std::error_code error;
  // A folder that already exists is no error here, so this can run before each share.
  fs::create_directories(folder(), error);
  if (error) Log::write("Share: cannot make %s: %s", folder().c_str(), error.message().c_str());
  return !error;
}

std::string ShareSheet::shareFile(const std::string& title, const std::string& path) {
  std::error_code error;
  if (path.empty() || !fs::is_regular_file(path, error)) return shareText(title, path);
  if (!makeFolder()) return "";
  // Just the last part of the path is kept, so /a/b/game.txt goes to shared/game.txt and replaces
  // a file of that name.
  const std::string target = folder() + fs::path(path).filename().string();
  // Sharing a file already in the folder leaves it where it is.
  const bool same = fs::exists(target, error) && fs::equivalent(path, target, error);
  // The checks above use the same error code; clearing it lets the copy alone decide the outcome.
  error.clear();
  if (!same) fs::copy_file(path, target, fs::copy_options::overwrite_existing, error);
  if (error) {
    Log::write("Share: cannot copy %s to %s: %s", path.c_str(), target.c_str(), error.message().c_str());
    return "";
  }
  Log::write("Share: \"%s\" %s copied to %s", title.c_str(), path.c_str(), target.c_str());
  return target;
}

std::string ShareSheet::shareText(const std::string& title, const std::string& content) {
  if (!makeFolder()) return "";
  const std::string target = folder() + fileNameFor(title);
  // The text is written beside its target and then renamed, so a failed write leaves an earlier
  // share of the same title as it was.
  const std::string temporary = target + ".part";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out << content;
    // Flushing before the test brings out errors, such as a full disk, that would otherwise appear
    // only when the stream closes.
    if (!out.flush()) {
      Log::write("Share: cannot write %s", temporary.c_str());
      return "";
    }
  }
  std::error_code error;
  fs::rename(temporary, target, error);
  if (error) {
    Log::write("Share: cannot write %s: %s", target.c_str(), error.message().c_str());
    return "";
  }
  Log::write("Share: \"%s\" text written to %s", title.c_str(), target.c_str());
  return target;
}
