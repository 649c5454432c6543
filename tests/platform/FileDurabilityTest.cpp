// What a power cut may leave of a file the platform writes: the calls that
// reach the kernel are watched from beside the file layer (this program's
// own fsync, close and rename stand in front of the C library's), and a
// close or a sync can be made to fail as on a disk that gives up late.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/FileUtils.h"
#include "tests/support/TempDir.h"

namespace {

struct Watch {
  bool on = false;
  std::vector<std::string> calls;  // "fsync PATH", "close PATH", "rename FROM TO"
  std::string failing;             // "fsync" or "close": of a file whose path ends in ".part"
};
Watch watch;

std::string pathOf(int fd) {
  char link[PATH_MAX];
  const ssize_t size = ::readlink(("/proc/self/fd/" + std::to_string(fd)).c_str(), link, sizeof link - 1);
  return size > 0 ? std::string(link, static_cast<size_t>(size)) : std::string();
}

bool endsWith(const std::string& text, const std::string& end) {
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// Records the call on a watched run; true when it is to fail.
bool seen(const char* call, int fd) {
  if (!watch.on) return false;
  const std::string path = pathOf(fd);
  watch.calls.push_back(std::string(call) + " " + path);
  return watch.failing == call && endsWith(path, ".part");
}

}  // namespace

extern "C" int fsync(int fd) {
  if (seen("fsync", fd)) {
    errno = EIO;
    return -1;
  }
  return static_cast<int>(::syscall(SYS_fsync, fd));
}

extern "C" int close(int fd) {
  const bool fail = seen("close", fd);
  const int rc = static_cast<int>(::syscall(SYS_close, fd));
  if (!fail) return rc;
  errno = EIO;
  return -1;
}

extern "C" int rename(const char* from, const char* to) {
  if (watch.on) watch.calls.push_back(std::string("rename ") + from + " " + to);
  return ::renameat(AT_FDCWD, from, AT_FDCWD, to);
}

namespace {

class FileDurabilityTest : public ::testing::Test {
 protected:
  void TearDown() override { watch = Watch{}; }

  bool write(const std::string& content) {
    watch.calls.clear();
    watch.on = true;
    const bool written = platform::FileUtils::getInstance()->writeStringToFile(content, target);
    watch.on = false;
    return written;
  }
  size_t indexOf(const std::string& call) const {
    for (size_t i = 0; i < watch.calls.size(); ++i)
      if (watch.calls[i] == call) return i;
    return SIZE_MAX;
  }

  TempDir dir;
  const std::string folder = dir.path().substr(0, dir.path().size() - 1);
  const std::string target = dir.path() + "book.dat";
};

// The bytes are on the disk before the file takes the name, and the
// folder's entry after the rename: a power cut leaves the old file or the
// whole new one.
TEST_F(FileDurabilityTest, TheContentIsSyncedBeforeTheRenameAndTheFolderAfter) {
  ASSERT_TRUE(write("the whole book"));
  const size_t synced = indexOf("fsync " + target + ".part");
  const size_t closed = indexOf("close " + target + ".part");
  const size_t renamed = indexOf("rename " + target + ".part " + target);
  const size_t folderSynced = indexOf("fsync " + folder);
  ASSERT_NE(renamed, SIZE_MAX);
  EXPECT_LT(synced, closed);
  EXPECT_LT(closed, renamed);
  EXPECT_NE(folderSynced, SIZE_MAX);
  EXPECT_GT(folderSynced, renamed);
  EXPECT_EQ(dir.read("book.dat"), "the whole book");
}

// A disk that reports its failure only when the file is synced or closed:
// the write fails, and the old file stays whole under its name.
TEST_F(FileDurabilityTest, ALateFailureLeavesTheOldFile) {
  for (const char* failing : {"fsync", "close"}) {
    SCOPED_TRACE(failing);
    dir.write("book.dat", "the old book");
    watch.failing = failing;
    EXPECT_FALSE(write("the new book"));
    watch.failing.clear();
    EXPECT_EQ(dir.read("book.dat"), "the old book");
    EXPECT_FALSE(std::filesystem::exists(target + ".part"));
  }
}

}  // namespace
