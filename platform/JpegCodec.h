#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace platform {

// JPEG through libjpeg, from memory. Errors come back as false.
class JpegCodec {
 public:
  static bool hasSignature(const uint8_t* bytes, size_t size);
  // Reads the header only: the picture's true size.
  static bool readSize(const uint8_t* bytes, size_t size, int& width, int& height);
  // Decodes to 8-bit RGBA rows (alpha 255), top row first.
  static bool decodeRgba(const uint8_t* bytes, size_t size, std::vector<uint8_t>& rgba, int& width, int& height);
};

}  // namespace platform
