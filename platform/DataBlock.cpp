/*
 * Copies a raw byte range into storage the block owns, and shortens it later without ever
 * lengthening it.
 */
#include "platform/DataBlock.h"

namespace platform {

DataBlock::DataBlock(const void* bytes, size_t size)
    : _bytes(static_cast<const unsigned char*>(bytes), static_cast<const unsigned char*>(bytes) + size) {}

void DataBlock::truncate(size_t size) {
  if (size < _bytes.size()) _bytes.resize(size);
}

}  // namespace platform
