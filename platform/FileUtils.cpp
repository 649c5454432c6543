/*
 * Resolves file names, reads whole files, replaces files durably and keeps the process-wide
 * instance. A read turns its name into a path through a copy of the settings, then loads that path
 * in chunks. A write fills a temporary file, which is synced, closed and renamed before its folder
 * is synced. The registry's lock guards the installed instances and each instance's own lock
 * guards its settings; neither is held while files are read or written.
 */
#include "platform/FileUtils.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "platform/PlistParser.h"

namespace platform {

namespace {

struct FileCloser {
  void operator()(FILE* f) const {
    if (f) std::fclose(f);
  }
};
using File = std::unique_ptr<FILE, FileCloser>;

// A file descriptor closed by its destructor; close() reports what closing
// gave, since a write may fail only there.
class Descriptor {
 public:
  explicit Descriptor(int fd) : _fd(fd) {}
  ~Descriptor() {
    if (_fd >= 0) ::close(_fd);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int get() const { return _fd; }
  // Gives up the number before closing it, so the destructor cannot close it again after the
  // system has handed it to another open.
  bool close() {
    const int fd = _fd;
    _fd = -1;
    return fd >= 0 && ::close(fd) == 0;
  }

 private:
  int _fd;
};

// write may take only part of the block: if 60 of 100 bytes are taken, the loop goes on with the
// other 40. An interrupted call is repeated, and a result of 0 counts as failure, so the loop
// cannot spin.
bool writeAll(int fd, const unsigned char* bytes, size_t size) {
  while (size > 0) {
    const ssize_t written = ::write(fd, bytes, size);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    bytes += written;
    size -= static_cast<size_t>(written);
  }
  return true;
}

// Writes the whole block to a new file at `path` and forces it to the disk.
bool writeDurably(const std::string& path, const DataBlock& data) {
  Descriptor file(::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
  if (file.get() < 0) return false;
  if (!writeAll(file.get(), data.getBytes(), data.getSize())) return false;
  if (::fsync(file.get()) != 0) return false;
  return file.close();
}

// Forces the folder's entries (a rename into it) to the disk. A file system
// that cannot sync a folder (EINVAL) keeps its entries its own way.
bool syncFolderOf(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  // "userdata.db" gives ".", "/a" gives "/" and "/d/a" gives "/d".
  const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
  Descriptor directory(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (directory.get() < 0) return false;
  if (::fsync(directory.get()) != 0 && errno != EINVAL) return false;
  return directory.close();
}

// An empty directory stays empty, since a lone slash would mean the root folder.
std::string withSlash(std::string directory) {
  if (!directory.empty() && directory.back() != '/') directory.push_back('/');
  return directory;
}

bool isRegularFile(const std::string& path) {
  struct stat info;
  return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

// Creates each missing level from the top: "/a/b" calls mkdir for "/a", then for "/a/b". Starting
// at 1 skips a leading slash. Results are ignored, as mkdir also fails for a level that exists.
void makeDirectories(const std::string& path) {
  for (size_t i = 1; i <= path.size(); ++i)
    if (i == path.size() || path[i] == '/') ::mkdir(path.substr(0, i).c_str(), 0755);
}

std::string defaultAssetRoot() {
  const char* root = std::getenv("XQ_ASSET_ROOT");
  return withSlash(root && *root ? root : "assets");
}

std::string defaultWritablePath() {
  if (const char* dir = std::getenv("XQ_WRITABLE_DIR"); dir && *dir) return withSlash(dir);
  const char* tmp = std::getenv("TMPDIR");
  // The process id keeps processes running at the same time apart: with neither variable set,
  // process 4711 gets "/tmp/xiangqi-4711/".
  return withSlash(std::string(tmp && *tmp ? tmp : "/tmp") + "/xiangqi-" + std::to_string(::getpid()));
}

// The installed instance and every instance installed before it.
struct Registry {
  std::mutex mutex;
  std::atomic<FileUtils*> current{nullptr};
  std::vector<std::unique_ptr<FileUtils>> owned;
};

// Never deleted, so code that runs during process exit can still reach it.
Registry& registry() {
  static Registry* r = new Registry();
  return *r;
}

}  // namespace

FileUtils* FileUtils::getInstance() {
  Registry& r = registry();
  if (FileUtils* current = r.current.load(std::memory_order_acquire)) return current;
  std::lock_guard<std::mutex> lock(r.mutex);
  if (FileUtils* current = r.current.load(std::memory_order_acquire)) return current;
  r.owned.push_back(std::make_unique<FileUtils>());
  r.owned.back()->init();
  // Published last, so a thread that loads the pointer without the lock sees a fully built
  // instance.
  r.current.store(r.owned.back().get(), std::memory_order_release);
  return r.owned.back().get();
}

void FileUtils::setDelegate(FileUtils* delegate) {
  if (delegate == nullptr) return;
  // Taken before the registry lock, because getInstance may lock that same non-recursive mutex.
  const Settings inherited = getInstance()->settings();
  {
    std::lock_guard<std::mutex> lock(delegate->_mutex);
    delegate->_settings = inherited;
  }
  Registry& r = registry();
  std::lock_guard<std::mutex> lock(r.mutex);
  // The registry owns the delegate from here on, so it must come from new and callers must not
  // delete it.
  r.owned.emplace_back(delegate);
  r.current.store(delegate, std::memory_order_release);
}

void FileUtils::resetForTesting() {
  Registry& r = registry();
  std::lock_guard<std::mutex> lock(r.mutex);
  // Cleared before the instances are freed, so a new getInstance call waits for the lock and
  // builds a fresh one. Threads that already hold a pointer must have finished with it.
  r.current.store(nullptr, std::memory_order_release);
  r.owned.clear();
}

FileUtils::FileUtils() {
  _settings.assetRoot = defaultAssetRoot();
  _settings.writablePath = defaultWritablePath();
}

FileUtils::~FileUtils() = default;

bool FileUtils::init() { return true; }

// Returns a copy, so callers use one consistent set of settings and do their file work without the
// lock.
FileUtils::Settings FileUtils::settings() const {
  std::lock_guard<std::mutex> lock(_mutex);
  return _settings;
}

void FileUtils::setAssetRoot(const std::string& directory) {
  std::lock_guard<std::mutex> lock(_mutex);
  _settings.assetRoot = withSlash(directory);
}

std::string FileUtils::getAssetRoot() const { return settings().assetRoot; }

void FileUtils::setWritablePath(const std::string& directory) {
  std::lock_guard<std::mutex> lock(_mutex);
  _settings.writablePath = withSlash(directory);
}

std::string FileUtils::getWritablePath() const {
  const std::string path = settings().writablePath;
  makeDirectories(path);
  return path;
}

std::string FileUtils::fullPathForFilename(const std::string& name) const {
  if (name.empty()) return {};
  const Settings s = settings();
  auto mapped = s.lookup.find(name);
  // A mapped name is not looked up again, so table entries do not chain.
  const std::string& file = mapped == s.lookup.end() ? name : mapped->second;
  if (file.front() == '/') return isRegularFile(file) ? file : std::string();
  const std::string inAssets = s.assetRoot + file;
  return isRegularFile(inAssets) ? inAssets : std::string();
}

bool FileUtils::isFileExist(const std::string& name) const { return !fullPathForFilename(name).empty(); }

std::string FileUtils::getFileExtension(const std::string& name) const {
  const size_t slash = name.find_last_of('/');
  const size_t dot = name.find_last_of('.');
  // A dot before the last slash belongs to a folder: "v1.2/book" has no extension.
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return {};
  std::string extension = name.substr(dot);
  for (char& c : extension)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return extension;
}

long long FileUtils::getFileSize(const std::string& name) const {
  const std::string path = fullPathForFilename(name);
  struct stat info;
  if (path.empty() || ::stat(path.c_str(), &info) != 0) return -1;
  return static_cast<long long>(info.st_size);
}

bool FileUtils::readWholeFile(const std::string& path, std::string& bytes) {
  bytes.clear();
  if (path.empty()) return false;
  File file(std::fopen(path.c_str(), "rb"));
  if (!file) return false;
  char buffer[64 * 1024];
  for (;;) {
    const size_t got = std::fread(buffer, 1, sizeof buffer, file.get());
    bytes.append(buffer, got);
    // A short count means end of file or an error, and ferror tells which. A file of exactly 65536
    // bytes takes a second read, which returns 0.
    if (got < sizeof buffer) return std::ferror(file.get()) == 0;
  }
}

DataBlock FileUtils::getDataFromFile(const std::string& name) {
  std::string bytes;
  if (!readWholeFile(fullPathForFilename(name), bytes)) return DataBlock();
  return DataBlock(std::vector<unsigned char>(bytes.begin(), bytes.end()));
}

std::string FileUtils::getStringFromFile(const std::string& name) const {
  std::string bytes;
  readWholeFile(fullPathForFilename(name), bytes);
  return bytes;
}

bool FileUtils::writeDataToFile(const DataBlock& data, const std::string& path) const {
  if (path.empty()) return false;
  // Lies in the same folder as the target, since rename cannot cross file systems; within one it
  // replaces the old file in a single step.
  const std::string temporary = path + ".part";
  // The content reaches the disk before it takes the name, and the folder's
  // new entry after: a power cut then leaves the old file or the whole new
  // one, never a short file under the name (which a reader would take for
  // a good copy).
  if (!writeDurably(temporary, data)) {
    std::remove(temporary.c_str());
    return false;
  }
  if (std::rename(temporary.c_str(), path.c_str()) != 0) {
    std::remove(temporary.c_str());
    return false;
  }
  return syncFolderOf(path);
}

bool FileUtils::writeStringToFile(const std::string& text, const std::string& path) const {
  return writeDataToFile(DataBlock(text.data(), text.size()), path);
}

bool FileUtils::loadFileNameLookupTable(const std::string& plistName) {
  // Unless a delegate overrides the read, the plist's own name is looked up through the table
  // still in force.
  const DataBlock data = getDataFromFile(plistName);
  std::map<std::string, std::string> table;
  if (data.isNull() ||
      !PlistParser::parseStringTable(reinterpret_cast<const char*>(data.getBytes()), data.getSize(), table))
    return false;
  setFileNameLookupTable(std::move(table));
  return true;
}

void FileUtils::setFileNameLookupTable(std::map<std::string, std::string> table) {
  std::lock_guard<std::mutex> lock(_mutex);
  _settings.lookup = std::move(table);
}

}  // namespace platform
