/*
 * Derives the host's settings from environment variables and the file system. Each answer is a
 * chain of fallbacks: get() turns an unset variable into an empty string, and the callers read an
 * empty string as "try the next source". Language and territory are two readings of the one string
 * that locale() picks. Folder results end in a slash, so callers can append a file name directly.
 */
#include "desktop/HostEnvironment.h"

#include <cstdlib>
#include <filesystem>

namespace fs = std::filesystem;

namespace {
bool isAssetFolder(const fs::path& folder) {
  std::error_code ignored;
  // The error code overload answers false for a folder that cannot be read, where the other one
  // would throw.
  return fs::is_regular_file(folder / "language" / "en-US.lang.json", ignored);
}
std::string withSlash(std::string path) {
  // An empty path stays empty, so it never turns into the root folder.
  if (!path.empty() && path.back() != '/') path += '/';
  return path;
}
}  // namespace

HostEnvironment::HostEnvironment(Lookup lookup) : _lookup(std::move(lookup)) {
  if (!_lookup) _lookup = [](const char* name) { return static_cast<const char*>(std::getenv(name)); };
}

std::string HostEnvironment::get(const char* name) const {
  const char* value = _lookup(name);
  return value ? value : "";
}

std::string HostEnvironment::locale() const {
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const std::string value = get(name);
    if (!value.empty()) return value;
  }
  return "";
}

platform::HostDevice::Language HostEnvironment::language() const {
  const std::string value = locale();
  // "zh", "ZH_tw" and "zh.UTF-8" pass; "zho" fails, because its third character is no separator.
  const bool chinese = value.size() >= 2 && (value[0] == 'z' || value[0] == 'Z') &&
                       (value[1] == 'h' || value[1] == 'H') &&
                       (value.size() == 2 || value[2] == '_' || value[2] == '-' || value[2] == '.' || value[2] == '@');
  return chinese ? platform::HostDevice::Language::Chinese : platform::HostDevice::Language::English;
}

std::string HostEnvironment::territory() const {
  const std::string value = locale();
  const size_t sep = value.find_first_of("_-");
  if (sep == std::string::npos) return "";
  // For "zh_TW.UTF-8" sep is 2 and end is 5, so 5 - 2 - 1 = 2 characters remain: "TW". A script
  // subtag such as "zh-Hant-TW" leaves "Hant-TW", which the length test refuses.
  const size_t end = value.find_first_of(".@", sep + 1);
  std::string code = value.substr(sep + 1, end == std::string::npos ? std::string::npos : end - sep - 1);
  if (code.size() != 2) return "";
  for (char& c : code) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    if (c < 'A' || c > 'Z') return "";
  }
  return code;
}

std::string HostEnvironment::dataDirectory() const {
  const std::string xdg = get("XDG_DATA_HOME");
  // The XDG rule: a relative path is invalid and is ignored.
  if (!xdg.empty() && xdg[0] == '/') return withSlash(xdg) + "xiangqi/";
  const std::string home = get("HOME");
  if (!home.empty()) return withSlash(home) + ".local/share/xiangqi/";
  return withSlash(fs::temp_directory_path().string()) + "xiangqi/";
}

std::string HostEnvironment::assetRoot(const std::string& executablePath) const {
  const std::string fromEnvironment = get("XQ_ASSET_ROOT");
  if (!fromEnvironment.empty()) return withSlash(fromEnvironment);
  if (!executablePath.empty()) {
    std::error_code ignored;
    fs::path folder = fs::weakly_canonical(fs::path(executablePath), ignored).parent_path();
    // For /repo/build/bin/xiangqi this tries assets in /repo/build/bin, /repo/build and /repo. The
    // count is needed as well as the empty test, since the parent of the root is the root again.
    for (int up = 0; up < 3 && !folder.empty(); ++up, folder = folder.parent_path()) {
      if (isAssetFolder(folder / "assets")) return withSlash((folder / "assets").string());
    }
  }
#ifdef XQ_SOURCE_ASSETS
  return withSlash(XQ_SOURCE_ASSETS);
#else
  return "assets/";
#endif
}
