/*
 * Passes the arguments, without the program name, to Chessbook::run.
 */
#include <iostream>
#include <string>
#include <vector>

#include "tools/chessbook/Chessbook.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  return Chessbook::run(args, std::cout, std::cerr);
}
