// tutorial-book: builds the tutorial database's JSON source from its text
// form, checking every line on the way (see TutorialBook.h).
//
//   tutorial-book [--no-judge] [--jobs N] [--depth N] [--only ID,ID...] [--report] [--cache FILE] [--keep FILE]
//   SOURCE.txt OUT.json
//
// --no-judge skips the engine's blunder check of the openings (the slow
// part: one search at the judging depth for every position of every opening,
// from a quarter of a minute to several minutes each on a busy machine);
// legality and the mate proofs are always checked. --jobs N searches in N
// processes at once (default 1). --depth N judges at that depth in place
// of the judging depth, for a quicker first look. --only judges only the openings named by
// their ids. --report prints every judged move and what it loses against
// the engine's best. --cache FILE keeps the engine's verdicts and reads them
// back on the next run, which then searches only the positions that changed.
// --keep FILE writes the verdicts of every judged position, which
// tutorial_lines_tests reads to check that every shipped opening move was
// judged and passed (assets/src/content/tutorial-judgement.tsv).
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include "tools/mate-gates/EngineJudge.h"
#include "tools/mate-gates/TutorialBook.h"

namespace {

bool readIds(const char* text, std::set<int>& ids) {
  std::istringstream in(text);
  for (std::string id; std::getline(in, id, ',');) {
    char* end = nullptr;
    const long value = std::strtol(id.c_str(), &end, 10);
    if (id.empty() || *end != '\0') return false;
    ids.insert(static_cast<int>(value));
  }
  return !ids.empty();
}

}  // namespace

int main(int argc, char** argv) {
  TutorialBook::Settings settings;
  std::string losses, verdicts, keep;
  std::string paths[2];
  int count = 0;
  for (int i = 1; i < argc; ++i) {
    const bool more = i + 1 < argc;
    if (std::strcmp(argv[i], "--no-judge") == 0) settings.judge = false;
    else if (std::strcmp(argv[i], "--report") == 0) settings.report = &losses;
    else if (std::strcmp(argv[i], "--keep") == 0 && more) keep = argv[++i], settings.verdicts = &verdicts;
    else if (std::strcmp(argv[i], "--cache") == 0 && more) EngineJudge::instance().useCache(argv[++i]);
    else if (std::strcmp(argv[i], "--jobs") == 0 && more) settings.jobs = std::max(1, std::atoi(argv[++i]));
    else if (std::strcmp(argv[i], "--depth") == 0 && more) settings.depth = std::max(1, std::atoi(argv[++i]));
    else if (std::strcmp(argv[i], "--only") == 0 && more && readIds(argv[i + 1], settings.only)) ++i;
    else if (count < 2 && argv[i][0] != '-') paths[count++] = argv[i];
    else count = -1;
  }
  if (count != 2) {
    std::fprintf(
        stderr,
        "usage: tutorial-book [--no-judge] [--jobs N] [--depth N] [--only ID,ID...] [--report] [--cache FILE] [--keep FILE] "
        "SOURCE.txt OUT.json\n");
    return 2;
  }
  std::ifstream in(paths[0], std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "tutorial-book: cannot read %s\n", paths[0].c_str());
    return 1;
  }
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::string json, error;
  const bool built = TutorialBook::build(text, settings, json, error);
  std::fputs(losses.c_str(), stdout);
  if (!keep.empty()) {
    std::ofstream kept(keep, std::ios::binary | std::ios::trunc);
    kept << verdicts;
    if (!kept.flush()) std::fprintf(stderr, "tutorial-book: cannot write %s\n", keep.c_str());
  }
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
