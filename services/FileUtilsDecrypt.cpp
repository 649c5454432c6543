/*
 * Loads files through the base class and removes the cipher from those that carry the prefix.
 * getDataFromFile hands the block to decipher, which checks the prefix first; applyKeyStream does
 * the work in both directions, and encipher builds the same form for packaging.
 */
#include "services/FileUtilsDecrypt.h"

#include <cstring>
#include <utility>

const char* FileUtilsDecrypt::defaultKey() { return "pwetno"; }

FileUtilsDecrypt::FileUtilsDecrypt(std::string key) : _key(key.empty() ? defaultKey() : std::move(key)) {}

bool FileUtilsDecrypt::init() { return FileUtils::init(); }

platform::DataBlock FileUtilsDecrypt::getDataFromFile(const std::string& name) {
  platform::DataBlock block = FileUtils::getDataFromFile(name);
  decipher(block, _key);
  return block;
}

bool FileUtilsDecrypt::isEnciphered(const unsigned char* bytes, size_t size) {
  return bytes != nullptr && size >= PREFIX_LENGTH && std::memcmp(bytes, PREFIX, PREFIX_LENGTH) == 0;
}

void FileUtilsDecrypt::decipher(platform::DataBlock& block, const std::string& key) {
  unsigned char* bytes = block.getBytes();
  const size_t size = block.getSize();
  if (!isEnciphered(bytes, size) || key.empty()) return;
  const size_t contentSize = size - PREFIX_LENGTH;
  applyKeyStream(bytes + PREFIX_LENGTH, contentSize, key);
  // Source and target overlap, hence memmove. A 107-byte block has 100 content bytes: bytes 7 to
  // 106 are deciphered, moved to 0 to 99, and the block is cut to 100.
  std::memmove(bytes, bytes + PREFIX_LENGTH, contentSize);
  block.truncate(contentSize);
}

std::string FileUtilsDecrypt::encipher(const std::string& plain, const std::string& key) {
  std::string file = std::string(PREFIX, PREFIX_LENGTH) + plain;
  // The prefix stays plain so that isEnciphered can recognise it; the key stream starts right
  // after it.
  applyKeyStream(reinterpret_cast<unsigned char*>(&file[PREFIX_LENGTH]), plain.size(), key);
  return file;
}

bool FileUtilsDecrypt::applyKeyStream(unsigned char* bytes, size_t size, const std::string& key) {
  if (key.empty()) return false;
  // Key scheduling over the identity permutation, the key repeated.
  unsigned char state[256];
  for (int i = 0; i < 256; ++i) state[i] = static_cast<unsigned char>(i);
  unsigned j = 0;
  for (unsigned i = 0; i < 256; ++i) {
    j = (j + state[i] + static_cast<unsigned char>(key[i % key.size()])) & 0xFF;
    std::swap(state[i], state[j]);
  }
  // Key stream: i runs from 1, j from 0, one byte per content byte.
  unsigned i = 0;
  j = 0;
  for (size_t n = 0; n < size; ++n) {
    i = (i + 1) & 0xFF;
    j = (j + state[i]) & 0xFF;
    std::swap(state[i], state[j]);
    // XOR undoes itself, so a second run with the same key restores the bytes.
    bytes[n] ^= state[(state[i] + state[j]) & 0xFF];
  }
  return true;
}
