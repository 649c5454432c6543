#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/FileUtils.h"

// A file-utility delegate that serves one buffer for every name, so the
// file readers can be fuzzed without touching the disk. Installed once for
// the process (the platform keeps delegates alive).
class MemoryFiles : public platform::FileUtils {
 public:
  static MemoryFiles* install() {
    static MemoryFiles* files = [] {
      auto* f = new MemoryFiles();
      f->init();
      platform::FileUtils::setDelegate(f);
      return f;
    }();
    return files;
  }
  void serve(const uint8_t* data, size_t size) {
    _data = data;
    _size = size;
  }
  platform::DataBlock getDataFromFile(const std::string&) override { return platform::DataBlock(_data, _size); }

 private:
  const uint8_t* _data = nullptr;
  size_t _size = 0;
};
