/*
 * Checks the RC4 key stream by itself, then the reading of files through FileUtils with a
 * FileUtilsDecrypt installed as its delegate. The file tests write into the test assets and load
 * by name: a data read that finds the "ENCRYPT" prefix drops it and deciphers the rest, other
 * content passes through, and text reads are left alone. The delegate must be installed before the
 * first read, which the fixture's SetUp does for the default key.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "services/FileUtilsDecrypt.h"
#include "tests/services/ServicesTest.h"

using platform::DataBlock;
using platform::FileUtils;

namespace {

// Two digits make one byte, so "1021" gives 0x10 0x21; an odd last digit is ignored, and a pair
// such as "zz" makes std::stoi throw.
std::string fromHex(const std::string& hex) {
  std::string bytes;
  for (size_t i = 0; i + 1 < hex.size(); i += 2)
    bytes.push_back(static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16)));
  return bytes;
}

// The stream is applied in place, hence the copy; since RC4 XORs it in, the same call enciphers
// and deciphers.
std::string keyStream(const std::string& key, const std::string& plain) {
  std::string bytes = plain;
  EXPECT_TRUE(FileUtilsDecrypt::applyKeyStream(reinterpret_cast<unsigned char*>(&bytes[0]), bytes.size(), key));
  return bytes;
}

std::string asText(const DataBlock& block) {
  return std::string(reinterpret_cast<const char*>(block.getBytes()), block.getSize());
}

class FileUtilsDecryptTest : public ServicesTest {
 protected:
  void SetUp() override {
    ServicesTest::SetUp();
    auto* decrypt = new FileUtilsDecrypt();
    ASSERT_TRUE(decrypt->init());
    FileUtils::setDelegate(decrypt);
  }
  DataBlock read(const std::string& name, const std::string& content) {
    assets.write(name, content);
    return FileUtils::getInstance()->getDataFromFile(name);
  }
};

}  // namespace

// Published RC4 vectors, and the first key-stream bytes of the packaging key
// from an independent implementation: nothing of the stream is dropped.
TEST(Rc4KeyStream, MatchesKnownVectors) {
  struct Case {
    const char* key;
    std::string plain;
    const char* cipherHex;
  };
  // The zero-filled row shows the bare key stream, and the next row is that stream XORed with its
  // text: 0x90 ^ 'S' (0x53) = 0xc3. Explicit lengths keep the zero bytes in.
  const Case cases[] = {
      {"Key", "Plaintext", "bbf316e8d940af0ad3"},
      {"Wiki", "pedia", "1021bf0420"},
      {"Secret", "Attack at dawn", "4543cb48deea40ac797757fb1333"},
      {"pwetno", std::string(16, '\0'), "90b97f89f50b345888dd869b01409ad9"},
      {"pwetno", std::string("SQLite format 3\0", 16), "c3e833e0816e143ee7afebfa7560a9d9"},
  };
  for (const Case& c : cases) EXPECT_EQ(keyStream(c.key, c.plain), fromHex(c.cipherHex)) << c.key;
  EXPECT_STREQ(FileUtilsDecrypt::defaultKey(), "pwetno") << "the shipped assets were packaged with this key";
}

TEST(Rc4KeyStream, AnEmptyKeyLeavesTheBytesAlone) {
  std::string bytes = "abc";
  EXPECT_FALSE(FileUtilsDecrypt::applyKeyStream(reinterpret_cast<unsigned char*>(&bytes[0]), 3, ""));
  EXPECT_EQ(bytes, "abc");
}

TEST_F(FileUtilsDecryptTest, EncipheredFilesComeBackByteForByte) {
  std::string binary;
  // The product stays below 2^31 for 70000 rounds, and the cast keeps the low eight bits: i = 1
  // gives 7919 >> 3 = 989, byte 0xdd.
  for (int i = 0; i < 70000; ++i) binary.push_back(static_cast<char>((i * 7919) >> 3));
  const std::vector<std::pair<std::string, std::string>> files = {
      {"pieces/red_king.png", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16)},
      {"tutorial.db", std::string("SQLite format 3\0", 16) + binary},
      {"BOOK.DAT", binary},
  };
  for (const auto& [name, plain] : files) {
    const DataBlock block = read(name, FileUtilsDecrypt::encipher(plain, "pwetno"));
    EXPECT_EQ(block.getSize(), plain.size()) << name;
    EXPECT_EQ(asText(block), plain) << name;
  }
}

TEST_F(FileUtilsDecryptTest, PlainFilesComeBackUnchanged) {
  const std::vector<std::string> plain = {
      "",              // nothing to read: the base's empty block
      "ENCRYP",        // the first six letters only
      "encrypt data",  // the prefix in lower case
      "ENCRYPt1234",   // one letter off
      "<plist>...</plist>",
  };
  for (const std::string& content : plain) EXPECT_EQ(asText(read("plain.bin", content)), content) << content;
}

TEST_F(FileUtilsDecryptTest, EdgesOfTheEncipheredForm) {
  EXPECT_EQ(read("empty.enc", "ENCRYPT").getSize(), 0u) << "just the prefix holds an empty content";
  // A file cut short deciphers its first bytes correctly and is simply short.
  const std::string whole = FileUtilsDecrypt::encipher("0123456789", "pwetno");
  // Twelve bytes are the 7 of the prefix and 5 of content, and RC4 turns each byte into one byte,
  // so "01234" remains.
  EXPECT_EQ(asText(read("cut.enc", whole.substr(0, 12))), "01234");
  EXPECT_TRUE(FileUtils::getInstance()->getDataFromFile("missing.png").isNull());
}

TEST_F(FileUtilsDecryptTest, TextReadsAreNeverDeciphered) {
  const std::string file = FileUtilsDecrypt::encipher("{\"a\":\"b\"}", "pwetno");
  assets.write("language/en-US.lang.json", file);
  EXPECT_EQ(FileUtils::getInstance()->getStringFromFile("language/en-US.lang.json"), file);
}

// Built on ServicesTest, not on the fixture above, so that the only delegate installed here is the
// one with its own key.
TEST_F(ServicesTest, TheKeyIsASettingOfTheDelegate) {
  auto* decrypt = new FileUtilsDecrypt("another key");
  FileUtils::setDelegate(decrypt);
  assets.write("x.bin", FileUtilsDecrypt::encipher("hello", "another key"));
  EXPECT_EQ(asText(FileUtils::getInstance()->getDataFromFile("x.bin")), "hello");
}
