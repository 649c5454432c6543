// make-content-db: builds a content database from its text source.
//
//   make-content-db [--encrypt] [--key KEY] SOURCE.json OUT.db
//
// --encrypt writes the "ENCRYPT" asset form; the key defaults to the one the
// shipped assets use (the same setting the application passes to its file
// utilities). See ContentDbBuilder.h for the source format.
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

#include "services/FileUtilsDecrypt.h"
#include "tools/make-content-db/ContentDbBuilder.h"

int main(int argc, char** argv) {
  bool encipher = false;
  std::string key = FileUtilsDecrypt::defaultKey();
  std::string paths[2];
  int count = 0;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--encrypt") == 0) {
      encipher = true;
    } else if (std::strcmp(argv[i], "--key") == 0 && i + 1 < argc) {
      key = argv[++i];
    } else if (count < 2 && argv[i][0] != '-') {
      paths[count++] = argv[i];
    } else {
      count = -1;
      break;
    }
  }
  if (count != 2 || key.empty()) {
    std::fprintf(stderr, "usage: make-content-db [--encrypt] [--key KEY] SOURCE.json OUT.db\n");
    return 2;
  }
  std::ifstream in(paths[0], std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "make-content-db: cannot read %s\n", paths[0].c_str());
    return 1;
  }
  const std::string source((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::string error;
  if (!ContentDbBuilder::build(source, paths[1], encipher, key, error)) {
    std::fprintf(stderr, "make-content-db: %s: %s\n", paths[0].c_str(), error.c_str());
    return 1;
  }
  return 0;
}
