/*
 * Brings the book in the writable directory into line with the shipped one and returns the path to
 * use. The asset is loaded whole, compared with the copy on disk and written out when the two
 * differ, so an unchanged book costs two reads and no write.
 */
#include "engine/BookCopy.h"

#include <cstring>
#include <fstream>
#include <iterator>

#include "platform/FileUtils.h"
#include "platform/Log.h"

namespace {

bool sameContent(const std::string& path, const platform::DataBlock& shipped) {
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  if (!in) return false;
  // Opened at its end, the stream reports the file's size, so a copy of another length is rejected
  // before its content is read.
  if (static_cast<size_t>(in.tellg()) != shipped.getSize()) return false;
  in.seekg(0);
  const std::string copy((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return copy.size() == shipped.getSize() && std::memcmp(copy.data(), shipped.getBytes(), copy.size()) == 0;
}

}  // namespace

std::string BookCopy::install(const std::string& assetName) {
  platform::FileUtils* files = platform::FileUtils::getInstance();
  const std::string target = files->getWritablePath() + FILE_NAME;
  const platform::DataBlock shipped = files->getDataFromFile(assetName);
  if (shipped.isNull()) {
    platform::Log::write("BookCopy: no %s shipped", assetName.c_str());
    return std::string();
  }
  if (sameContent(target, shipped)) return target;
  if (!files->writeDataToFile(shipped, target)) {
    platform::Log::write("BookCopy: cannot write %s", target.c_str());
    return std::string();
  }
  return target;
}
