#pragma once

#include <cstddef>
#include <string>

#include "platform/FileUtils.h"

// The file-utility delegate that deciphers assets stored in the "ENCRYPT"
// form as they are read whole as data.
//
// The "ENCRYPT" form:
//
//   offset  length          content
//   0       7               the ASCII text "ENCRYPT"
//   7       file length-7   the plain content under the RC4 stream cipher;
//                           the key stream starts at the first content byte
//                           (nothing of it is dropped)
//
// A file shorter than 7 bytes, or not starting with exactly "ENCRYPT", is
// plain and comes back unchanged. A damaged enciphered file deciphers into
// wrong bytes without a check; its reader (the picture decoder, SQLite, the
// opening book) then fails in its own way.
//
// The key belongs to the asset format: every shipped asset is enciphered
// under the one key that defaultKey() holds as a constant, and the
// application shell installs the delegate with it. The constructor's key and
// tools/encrypt-asset's --key exist for tests and for trying other keys;
// both default to this one. The key is never logged.
//
// Thread safety: getDataFromFile runs on the main thread, the texture
// loader and the input-output worker at once; the cipher state lives on the
// stack of each call and the key is fixed at construction.
class FileUtilsDecrypt : public platform::FileUtils {
 public:
  static constexpr const char* PREFIX = "ENCRYPT";
  static constexpr size_t PREFIX_LENGTH = 7;
  // The key of the asset format, the one every shipped asset is enciphered
  // under.
  static const char* defaultKey();

  // An empty key falls back to the default key.
  explicit FileUtilsDecrypt(std::string key = defaultKey());

  bool init() override;
  platform::DataBlock getDataFromFile(const std::string& name) override;

  static bool isEnciphered(const unsigned char* bytes, size_t size);
  // Deciphers an "ENCRYPT" block in place and shortens it by the prefix;
  // leaves a plain block alone. No second copy of the content is made.
  static void decipher(platform::DataBlock& block, const std::string& key);
  // The whole "ENCRYPT" file for a plain content (what packaging writes).
  static std::string encipher(const std::string& plain, const std::string& key);
  // XORs the RC4 key stream of `key` onto the bytes; the same call
  // enciphers and deciphers. False (bytes untouched) for an empty key.
  static bool applyKeyStream(unsigned char* bytes, size_t size, const std::string& key);

 private:
  const std::string _key;
};
