/*
 * Moves pictures between PNG bytes and RGBA pixels through libpng, with callbacks that read from a
 * memory cursor or append to a vector. Reading goes in stages, header, row format, then rows, so
 * the size can be checked before pixel memory is allocated, and a size query stops after the first
 * stage. Each stage sets its own jump target and turns a libpng error into false for the caller,
 * which owns the handles and buffers.
 */
#include "platform/PngCodec.h"

#include <png.h>

#include <csetjmp>
#include <cstring>

namespace platform {

namespace {

struct MemoryReader {
  const uint8_t* bytes;
  size_t size;
  size_t offset;
};

void readFromMemory(png_structp png, png_bytep out, png_size_t count) {
  auto* reader = static_cast<MemoryReader*>(png_get_io_ptr(png));
  // The offset never exceeds the size, so the subtraction cannot wrap. png_error does not return;
  // it jumps to the active setjmp, so the copy is not reached.
  if (reader->size - reader->offset < count) png_error(png, "truncated");
  std::memcpy(out, reader->bytes + reader->offset, count);
  reader->offset += count;
}

void writeToVector(png_structp png, png_bytep data, png_size_t count) {
  auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
  out->insert(out->end(), data, data + count);
}

void flushNothing(png_structp) {}

// Silences libpng's own stderr warnings; errors still longjmp.
void ignoreWarning(png_structp, png_const_charp) {}

// Sets up a read struct; the caller owns both handles.
struct ReadHandles {
  png_structp png = nullptr;
  png_infop info = nullptr;
  // Runs on each return from readPng, including those where one or both handles are still null.
  ~ReadHandles() { png_destroy_read_struct(&png, info ? &info : nullptr, nullptr); }
};

// The two setjmp frames below hold only plain C data, so a libpng error's
// longjmp skips no destructor; the vectors live in the caller's frame.
bool readHeader(png_structp png, png_infop info, MemoryReader* reader, png_uint_32& w, png_uint_32& h) {
  // The target must be set again in each helper, since a jump into a function that has already
  // returned is undefined.
  if (setjmp(png_jmpbuf(png))) return false;
  png_set_read_fn(png, reader, readFromMemory);
  png_read_info(png, info);
  w = png_get_image_width(png, info);
  h = png_get_image_height(png, info);
  return true;
}

bool prepareRgbaRows(png_structp png, png_infop info, png_uint_32 w) {
  if (setjmp(png_jmpbuf(png))) return false;
  // These steps bring palette, grey, low-bit and 16-bit pictures to 8-bit RGBA, with opaque alpha
  // where the source has none. They must precede png_read_update_info, which recomputes the row
  // size from them.
  png_set_expand(png);
  png_set_strip_16(png);
  png_set_gray_to_rgb(png);
  png_set_add_alpha(png, 0xff, PNG_FILLER_AFTER);
  png_set_interlace_handling(png);
  png_read_update_info(png, info);
  // Guards the row buffers: a picture 100 pixels wide must need exactly 400 bytes per row, or
  // decoding would not fit the layout readPng allocates.
  return png_get_rowbytes(png, info) == w * 4;
}

bool readRows(png_structp png, png_bytepp rows) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_read_image(png, rows);
  // Reads on to the end chunk, so data cut off after the last row still counts as a failure.
  png_read_end(png, nullptr);
  return true;
}

// Bounds the pixel buffer at 16384 x 16384 x 4 bytes, which is 1 GiB.
constexpr png_uint_32 kMaxSide = 16384;

bool readPng(const uint8_t* bytes, size_t size, std::vector<uint8_t>* rgba, int& width, int& height) {
  if (!PngCodec::hasSignature(bytes, size)) return false;
  ReadHandles h;
  h.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, ignoreWarning);
  if (h.png == nullptr) return false;
  h.info = png_create_info_struct(h.png);
  if (h.info == nullptr) return false;
  // Starts at offset 0 because hasSignature only peeked; libpng reads the signature bytes again
  // itself.
  MemoryReader reader{bytes, size, 0};
  png_uint_32 w = 0, hgt = 0;
  if (!readHeader(h.png, h.info, &reader, w, hgt)) return false;
  if (w == 0 || hgt == 0 || w > kMaxSide || hgt > kMaxSide) return false;
  width = static_cast<int>(w);
  height = static_cast<int>(hgt);
  if (rgba == nullptr) return true;

  if (!prepareRgbaRows(h.png, h.info, w)) return false;
  rgba->assign(static_cast<size_t>(w) * hgt * 4, 0);
  std::vector<png_bytep> rows(hgt);
  // Row pointers index into one contiguous block: at width 100, row 2 starts at byte 800. The
  // vector must not be resized until readRows is done.
  for (png_uint_32 y = 0; y < hgt; ++y) rows[y] = rgba->data() + static_cast<size_t>(y) * w * 4;
  return readRows(h.png, rows.data());
}

}  // namespace

bool PngCodec::hasSignature(const uint8_t* bytes, size_t size) {
  return bytes != nullptr && size >= 8 && png_sig_cmp(const_cast<png_bytep>(bytes), 0, 8) == 0;
}

bool PngCodec::readSize(const uint8_t* bytes, size_t size, int& width, int& height) {
  return readPng(bytes, size, nullptr, width, height);
}

bool PngCodec::decodeRgba(const uint8_t* bytes, size_t size, std::vector<uint8_t>& rgba, int& width, int& height) {
  return readPng(bytes, size, &rgba, width, height);
}

namespace {

bool writePng(png_structp png, png_infop info, std::vector<uint8_t>* out, png_bytepp rows, int width, int height) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_set_write_fn(png, out, writeToVector, flushNothing);
  png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
               PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  png_write_image(png, rows);
  png_write_end(png, nullptr);
  return true;
}

}  // namespace

bool PngCodec::encodeRgba(const uint8_t* rgba, int width, int height, std::vector<uint8_t>& out) {
  out.clear();
  if (rgba == nullptr || width <= 0 || height <= 0) return false;
  std::vector<png_bytep> rows(static_cast<size_t>(height));
  for (int y = 0; y < height; ++y)
    rows[static_cast<size_t>(y)] = const_cast<png_bytep>(rgba + static_cast<size_t>(y) * width * 4);
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, ignoreWarning);
  if (png == nullptr) return false;
  png_infop info = png_create_info_struct(png);
  const bool ok = info != nullptr && writePng(png, info, &out, rows.data(), width, height);
  png_destroy_write_struct(&png, info ? &info : nullptr);
  // A write that fails midway may already have appended bytes, so they are dropped.
  if (!ok) out.clear();
  return ok;
}

}  // namespace platform
