#include <gtest/gtest.h>

#include <cstring>

#include "platform/FileUtils.h"
#include "tests/support/PlatformTest.h"
#include "tests/support/TempDir.h"

using namespace platform;

namespace {

// A delegate in the manner of an asset decipherer: strips a 3-byte "XQ!"
// prefix in place by moving the rest to the front and shortening the block.
class StrippingFileUtils : public FileUtils {
 public:
  DataBlock getDataFromFile(const std::string& name) override {
    ++reads;
    DataBlock data = FileUtils::getDataFromFile(name);
    if (data.getSize() >= 3 && std::memcmp(data.getBytes(), "XQ!", 3) == 0) {
      std::memmove(data.getBytes(), data.getBytes() + 3, data.getSize() - 3);
      data.truncate(data.getSize() - 3);
    }
    return data;
  }
  int reads = 0;
};

std::string text(const DataBlock& data) {
  return std::string(reinterpret_cast<const char*>(data.getBytes()), data.getSize());
}

class FileUtilsTest : public PlatformTest {
 protected:
  void SetUp() override {
    PlatformTest::SetUp();
    files()->setAssetRoot(assets.path());
    files()->setWritablePath(writable.path() + "data");
  }
  static FileUtils* files() { return FileUtils::getInstance(); }
  TempDir assets;
  TempDir writable;
};

}  // namespace

TEST_F(FileUtilsTest, TheWritableDirectoryEndsInASlashAndExists) {
  const std::string dir = files()->getWritablePath();
  EXPECT_EQ(dir, writable.path() + "data/");
  EXPECT_TRUE(files()->writeStringToFile("x", dir + "userdata.db"));
}

TEST_F(FileUtilsTest, NamesResolveThroughTheLookupTableAbsolutePathsAndTheAssetRoot) {
  const std::string board = assets.write("common/chessboard.png", "board");
  assets.write("common/zh/title.png", "zh title");
  EXPECT_EQ(files()->fullPathForFilename("common/chessboard.png"), board);
  EXPECT_EQ(files()->fullPathForFilename(board), board);
  EXPECT_EQ(files()->fullPathForFilename("common/missing.png"), "");
  EXPECT_FALSE(files()->isFileExist("common"));  // a folder is no file

  files()->setFileNameLookupTable({{"common/title.png", "common/zh/title.png"}});
  EXPECT_EQ(text(files()->getDataFromFile("common/title.png")), "zh title");
}

TEST_F(FileUtilsTest, AnUnreadableFileGivesAnEmptyBlock) {
  EXPECT_TRUE(files()->getDataFromFile("nothing.bin").isNull());
  EXPECT_EQ(files()->getStringFromFile("nothing.txt"), "");
}

TEST_F(FileUtilsTest, WritesReplaceTheWholeFile) {
  const std::string path = files()->getWritablePath() + "xiangqi.pgn";
  ASSERT_TRUE(files()->writeStringToFile("a long first version", path));
  ASSERT_TRUE(files()->writeDataToFile(DataBlock("short", 5), path));
  EXPECT_EQ(writable.read("data/xiangqi.pgn"), "short");
  EXPECT_FALSE(files()->writeStringToFile("x", writable.path() + "no/such/dir/file"));
}

TEST_F(FileUtilsTest, TheDelegateSeesEveryDataReadButNoTextRead) {
  assets.write("BOOK.DAT", "XQ!book");
  assets.write("language/en-US.lang.json", "XQ!{}");
  assets.write("language/en-US.path.plist",
               "XQ!<?xml version=\"1.0\"?><plist><dict><key>filenames</key><dict>"
               "<key>a.png</key><string>b.png</string></dict></dict></plist>");
  assets.write("b.png", "XQ!picture");
  auto* delegate = new StrippingFileUtils();
  ASSERT_TRUE(delegate->init());
  FileUtils::setDelegate(delegate);

  EXPECT_EQ(FileUtils::getInstance(), delegate);
  EXPECT_EQ(delegate->getAssetRoot(), assets.path()) << "the delegate takes over the settings";
  EXPECT_EQ(text(FileUtils::getInstance()->getDataFromFile("BOOK.DAT")), "book");
  EXPECT_TRUE(FileUtils::getInstance()->loadFileNameLookupTable("language/en-US.path.plist"));
  EXPECT_EQ(text(FileUtils::getInstance()->getDataFromFile("a.png")), "picture");
  EXPECT_EQ(delegate->reads, 3);
  EXPECT_EQ(FileUtils::getInstance()->getStringFromFile("language/en-US.lang.json"), "XQ!{}");
  EXPECT_EQ(delegate->reads, 3) << "text reads bypass the delegate";
}

TEST_F(FileUtilsTest, TruncatingADataBlockKeepsItsBytesInPlace) {
  DataBlock block("ENCRYPTxyz", 10);
  const unsigned char* before = block.getBytes();
  block.truncate(3);
  EXPECT_EQ(block.getBytes(), before);
  EXPECT_EQ(text(block), "ENC");
  block.truncate(50);
  EXPECT_EQ(block.getSize(), 3u) << "truncate never grows";
}

TEST_F(FileUtilsTest, AMalformedLookupTableLeavesTheOldOne) {
  files()->setFileNameLookupTable({{"x", "y"}});
  assets.write("bad.plist", "<plist><dict><key>a</key><string>b</dict></plist>");
  EXPECT_FALSE(files()->loadFileNameLookupTable("bad.plist"));
  EXPECT_FALSE(files()->loadFileNameLookupTable("missing.plist"));
  assets.write("y", "still mapped");
  EXPECT_EQ(files()->getStringFromFile("x"), "still mapped");
}

TEST_F(FileUtilsTest, ExtensionsComeInLowerCaseWithTheirDotAndSizesOnlyForFiles) {
  const struct {
    const char* name;
    const char* extension;
  } cases[] = {
      {"/sdcard/Book.PGN", ".pgn"}, {"game.xqf", ".xqf"},     {"a.tar.Xqf", ".xqf"}, {"/dir.pgn/README", ""},
      {"noextension", ""},          {"/sdcard/.pgn", ".pgn"}, {"trailing.", "."},    {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(files()->getFileExtension(c.name), c.extension) << c.name;

  const std::string book = assets.write("books/a book.pgn", "12345");
  EXPECT_EQ(files()->getFileSize(book), 5);
  EXPECT_EQ(files()->getFileSize("books/a book.pgn"), 5);
  EXPECT_EQ(files()->getFileSize(assets.path() + "books"), -1);  // a folder
  EXPECT_EQ(files()->getFileSize(assets.path() + "books/missing.pgn"), -1);
}
