// Fuzz target for the asset decipher and the version parse.
// Properties: no input crashes; enciphering then deciphering gives back the
// content under any key; a block that does not begin with "ENCRYPT" comes
// back unchanged and one that does comes back exactly 7 bytes shorter; the
// parts of a version text put back together give the text again.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/DataBlock.h"
#include "services/FileUtilsDecrypt.h"
#include "services/Version.h"

namespace {

void require(bool condition) {
  if (!condition) std::abort();
}

std::string bytesOf(const platform::DataBlock& block) {
  return std::string(reinterpret_cast<const char*>(block.getBytes()), block.getSize());
}

void checkDecipher(const std::string& key, const std::string& bytes) {
  platform::DataBlock block(bytes.data(), bytes.size());
  FileUtilsDecrypt::decipher(block, key);
  const bool enciphered = bytes.size() >= 7 && bytes.compare(0, 7, "ENCRYPT") == 0;
  if (!enciphered) {
    require(bytesOf(block) == bytes);
  } else {
    require(block.getSize() == bytes.size() - 7);
  }
  const std::string file = FileUtilsDecrypt::encipher(bytes, key);
  platform::DataBlock round(file.data(), file.size());
  FileUtilsDecrypt::decipher(round, key);
  require(bytesOf(round) == bytes);
}

void checkVersion(const std::string& text) {
  std::string major, minor, patch;
  Version::parse(text, major, minor, patch);
  Version::parseVersion(text);
  const size_t dots = std::count(text.begin(), text.end(), '.');
  if (dots == 0) require(major == text && minor == "0" && patch == "0");
  if (dots == 1) require(major + "." + minor == text && patch == "0");
  if (dots >= 2 && text.back() != '.') require(major + "." + minor + "." + patch == text);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0 || size > 1 << 16) return 0;
  // First byte: the key length (0 means the packaging key), then the key,
  // then the content.
  const size_t keyLength = std::min<size_t>(data[0] % 32, size - 1);
  const std::string key =
      keyLength == 0 ? FileUtilsDecrypt::defaultKey() : std::string(reinterpret_cast<const char*>(data + 1), keyLength);
  const std::string rest(reinterpret_cast<const char*>(data + 1 + keyLength), size - 1 - keyLength);
  checkDecipher(key, rest);
  checkVersion(rest.substr(0, 64));
  return 0;
}
