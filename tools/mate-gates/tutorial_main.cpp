// tutorial-book: builds the tutorial database's JSON source from its text
// form, checking every line on the way (see TutorialBook.h).
//
//   tutorial-book [--no-judge] [--jobs N] [--report] SOURCE.txt OUT.json
//
// --no-judge skips the engine's blunder check of the openings (the slow
// part: one search at the judging depth for every position of every opening,
// about half a minute each); legality and the mate proofs are always
// checked. --jobs N searches in N processes at once (default 1). --report
// prints every judged move and what it loses against the engine's best.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

#include "tools/mate-gates/TutorialBook.h"

int main(int argc, char** argv) {
  bool judge = true;
  int jobs = 1;
  bool report = false;
  std::string paths[2];
  int count = 0;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--no-judge") == 0) judge = false;
    else if (std::strcmp(argv[i], "--report") == 0) report = true;
    else if (std::strcmp(argv[i], "--jobs") == 0 && i + 1 < argc) jobs = std::max(1, std::atoi(argv[++i]));
    else if (count < 2 && argv[i][0] != '-') paths[count++] = argv[i];
    else count = -1;
  }
  if (count != 2) {
    std::fprintf(stderr, "usage: tutorial-book [--no-judge] [--jobs N] [--report] SOURCE.txt OUT.json\n");
    return 2;
  }
  std::ifstream in(paths[0], std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "tutorial-book: cannot read %s\n", paths[0].c_str());
    return 1;
  }
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::string json, error, losses;
  const bool built = TutorialBook::build(text, judge, jobs, json, error, report ? &losses : nullptr);
  std::fputs(losses.c_str(), stdout);
  if (!built) {
    std::fprintf(stderr, "tutorial-book: %s: %s\n", paths[0].c_str(), error.c_str());
    return 1;
  }
  std::ofstream out(paths[1], std::ios::binary | std::ios::trunc);
  out << json;
  if (!out.flush()) {
    std::fprintf(stderr, "tutorial-book: cannot write %s\n", paths[1].c_str());
    return 1;
  }
  return 0;
}
