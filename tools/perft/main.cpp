// perft <fen> <depth> [divide]: leaf count of the legal-move tree, or the
// count under each first move.
#include <iostream>

#include "tools/perft/Perft.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  return Perft::run(args, std::cout, std::cerr);
}
