// encrypt-asset: writes a file in the "ENCRYPT" asset form, the inverse of
// what the application's file utilities decipher when they read it.
//
//   encrypt-asset [--key KEY] IN OUT
//
// The key defaults to the one the shipped assets use. A file that already
// starts with "ENCRYPT" is refused, so nothing is enciphered twice.
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

#include "services/FileUtilsDecrypt.h"

int main(int argc, char** argv) {
  std::string key = FileUtilsDecrypt::defaultKey();
  std::string paths[2];
  int count = 0;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--key") == 0 && i + 1 < argc) {
      key = argv[++i];
    } else if (count < 2 && argv[i][0] != '-') {
      paths[count++] = argv[i];
    } else {
      count = -1;
      break;
    }
  }
  if (count != 2 || key.empty()) {
    std::fprintf(stderr, "usage: encrypt-asset [--key KEY] IN OUT\n");
    return 2;
  }
  std::ifstream in(paths[0], std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "encrypt-asset: cannot read %s\n", paths[0].c_str());
    return 1;
  }
  const std::string plain((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (FileUtilsDecrypt::isEnciphered(reinterpret_cast<const unsigned char*>(plain.data()), plain.size())) {
    std::fprintf(stderr, "encrypt-asset: %s is enciphered already\n", paths[0].c_str());
    return 1;
  }
  const std::string file = FileUtilsDecrypt::encipher(plain, key);
  const std::string temporary = paths[1] + ".part";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out.write(file.data(), static_cast<std::streamsize>(file.size()));
    if (!out.flush()) {
      std::fprintf(stderr, "encrypt-asset: cannot write %s\n", paths[1].c_str());
      std::remove(temporary.c_str());
      return 1;
    }
  }
  if (std::rename(temporary.c_str(), paths[1].c_str()) != 0) {
    std::fprintf(stderr, "encrypt-asset: cannot write %s\n", paths[1].c_str());
    std::remove(temporary.c_str());
    return 1;
  }
  return 0;
}
