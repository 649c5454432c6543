/*
 * Decodes JPEG data in memory in three stages: header, start, rows. Both public readers go through
 * readJpeg(), which stops after the header when no pixel buffer is given. libjpeg reports fatal
 * errors by a callback that must not return, so each stage arms its own setjmp and turns the jump
 * into false.
 */
#include "platform/JpegCodec.h"

#include <csetjmp>
#include <cstdio>

#include <jpeglib.h>

namespace platform {

namespace {

// base must stay the first member: jumpOnError() casts libjpeg's pointer to it back to the whole
// struct.
struct ErrorManager {
  jpeg_error_mgr base;
  jmp_buf jump;
};

void jumpOnError(j_common_ptr info) {
  auto* errors = reinterpret_cast<ErrorManager*>(info->err);
  longjmp(errors->jump, 1);
}

void ignoreMessage(j_common_ptr) {}

// The zeroed info lets the destructor run even if creating the decompressor failed.
struct Decompressor {
  jpeg_decompress_struct info{};
  ErrorManager errors{};
  Decompressor() {
    info.err = jpeg_std_error(&errors.base);
    errors.base.error_exit = jumpOnError;
    errors.base.output_message = ignoreMessage;
  }
  ~Decompressor() { jpeg_destroy_decompress(&info); }
};

// Only plain C data lives in these setjmp frames (see PngCodec.cpp).
bool readHeader(Decompressor& d, const uint8_t* bytes, size_t size) {
  if (setjmp(d.errors.jump)) return false;
  jpeg_create_decompress(&d.info);
  jpeg_mem_src(&d.info, bytes, static_cast<unsigned long>(size));
  if (jpeg_read_header(&d.info, TRUE) != JPEG_HEADER_OK) return false;
  // Must follow the header read, which sets a default, and precede the start. Grey pictures are
  // expanded to three channels.
  d.info.out_color_space = JCS_RGB;
  return true;
}

bool startDecoding(Decompressor& d) {
  if (setjmp(d.errors.jump)) return false;
  jpeg_start_decompress(&d.info);
  return d.info.output_components == 3;
}

bool readRows(Decompressor& d, uint8_t* rgb, size_t stride) {
  if (setjmp(d.errors.jump)) return false;
  // jpeg_read_scanlines advances output_scanline, which ends the loop.
  while (d.info.output_scanline < d.info.output_height) {
    JSAMPROW row = rgb + static_cast<size_t>(d.info.output_scanline) * stride;
    jpeg_read_scanlines(&d.info, &row, 1);
  }
  jpeg_finish_decompress(&d.info);
  return true;
}

// At this limit the RGBA buffer takes 16384 * 16384 * 4 = 2^30 bytes, which still fits a 32-bit
// size_t.
constexpr JDIMENSION kMaxSide = 16384;

bool readJpeg(const uint8_t* bytes, size_t size, std::vector<uint8_t>* rgba, int& width, int& height) {
  if (!JpegCodec::hasSignature(bytes, size)) return false;
  Decompressor d;
  if (!readHeader(d, bytes, size)) return false;
  const JDIMENSION w = d.info.image_width;
  const JDIMENSION h = d.info.image_height;
  if (w == 0 || h == 0 || w > kMaxSide || h > kMaxSide) return false;
  width = static_cast<int>(w);
  height = static_cast<int>(h);
  if (rgba == nullptr) return true;

  if (!startDecoding(d)) return false;
  // Owned here, outside the setjmp frames, so a jump skips no destructor.
  std::vector<uint8_t> rgb(static_cast<size_t>(w) * h * 3);
  if (!readRows(d, rgb.data(), static_cast<size_t>(w) * 3)) return false;
  // Resized only once all rows are read, so a failed decode leaves the caller's pixels as they
  // were.
  rgba->resize(static_cast<size_t>(w) * h * 4);
  for (size_t i = 0, n = static_cast<size_t>(w) * h; i < n; ++i) {
    (*rgba)[i * 4 + 0] = rgb[i * 3 + 0];
    (*rgba)[i * 4 + 1] = rgb[i * 3 + 1];
    (*rgba)[i * 4 + 2] = rgb[i * 3 + 2];
    (*rgba)[i * 4 + 3] = 255;
  }
  return true;
}

}  // namespace

bool JpegCodec::hasSignature(const uint8_t* bytes, size_t size) {
  return bytes != nullptr && size >= 3 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF;
}

bool JpegCodec::readSize(const uint8_t* bytes, size_t size, int& width, int& height) {
  return readJpeg(bytes, size, nullptr, width, height);
}

bool JpegCodec::decodeRgba(const uint8_t* bytes, size_t size, std::vector<uint8_t>& rgba, int& width, int& height) {
  return readJpeg(bytes, size, &rgba, width, height);
}

}  // namespace platform
