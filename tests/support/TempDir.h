#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

// A fresh directory under the system's temporary directory, removed with
// everything in it when the object goes. path() ends in "/".
class TempDir {
 public:
  TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "xq-test-XXXXXX").string();
    if (::mkdtemp(pattern.data()) != nullptr) _path = pattern + "/";
  }
  ~TempDir() {
    std::error_code ignored;
    if (!_path.empty()) std::filesystem::remove_all(_path, ignored);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::string& path() const { return _path; }
  // Writes a file (creating folders) and returns its full path.
  std::string write(const std::string& name, const std::string& content) const {
    const std::filesystem::path full = std::filesystem::path(_path) / name;
    std::filesystem::create_directories(full.parent_path());
    std::ofstream(full, std::ios::binary) << content;
    return full.string();
  }
  std::string read(const std::string& name) const {
    std::ifstream in(std::filesystem::path(_path) / name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }

 private:
  std::string _path;
};
