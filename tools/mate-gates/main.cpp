// mate-gates: draws endgame positions from a seed and keeps those with a
// proven forced mate of exactly the wanted length and a single first move
// that mates that fast, then writes the endgame content source.
//
//   mate-gates [--seed N] [--threads N] [--quota 1:60,2:65,...] [--budget N] OUT.json
//   mate-gates --prove FEN MOVES
//
// The shipped assets/src/content/endgate.json is the output of the defaults:
//   mate-gates --threads 4 assets/src/content/endgate.json
// (about ten minutes on four cores), then make-content-db builds endgate.db.
//
// The same seed, quota and budget give the same file whatever the thread
// count: candidates are drawn by index and kept in index order, and a
// search's work is bounded by a node count, never by time.
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "game/model/Fen.h"
#include "tools/mate-gates/GateGenerator.h"
#include "tools/mate-gates/MateSolver.h"

namespace {

struct Options {
  uint64_t seed = 20261227;
  int threads = 4;
  uint64_t budget = 300000;
  std::map<int, int> quota = {{1, 60}, {2, 65}, {3, 60}, {4, 55}, {5, 45}, {6, 15}};
  std::string out;
};

struct Found {
  uint64_t index = 0;
  std::string fen;
  int length = 0;
  std::vector<int> line;
  uint64_t nodes = 0;
  MateSolver::Ending ending = MateSolver::Ending::None;
};

// Board point of a square in the endgame lists: file digit, then the row
// counted from black's back rank.
std::string point(int sq) {
  const int x = SimplePosition::FileOf(sq);
  const int y = SimplePosition::RankOf(sq);
  return std::to_string(x) + std::to_string(9 - y);
}

// Short mates are searched full width at once. For longer ones a search
// where red only checks finds candidates cheaply; then the full-width search
// settles the true length (a quiet move may mate sooner) and the uniqueness.
int provenLength(MateSolver& solver, uint64_t budget, const std::set<int>& wanted, int longest) {
  constexpr int kShort = 3;
  if (*wanted.begin() > kShort) {
    // Only long mates are still wanted: most candidates have no checking
    // mate at all and are let go after a few hundred nodes.
    solver.setChecksOnly(true);
    solver.setBudget(budget);
    const int checking = solver.mateLength(longest);
    if (checking < *wanted.begin() || solver.aborted()) return 0;
    solver.setChecksOnly(false);
    solver.setBudget(solver.nodes() + budget * 8);
    for (int n = 1; n < checking; ++n)
      if (solver.matesWithin(n)) return solver.aborted() ? 0 : n;
    return solver.aborted() ? 0 : checking;
  }
  solver.setChecksOnly(false);
  solver.setBudget(budget);
  for (int n = 1; n <= std::min(kShort, longest); ++n)
    if (solver.matesWithin(n)) return solver.aborted() ? 0 : n;
  if (solver.aborted() || longest <= kShort || *wanted.rbegin() <= kShort) return 0;
  solver.setChecksOnly(true);
  const int checking = solver.mateLength(longest);
  if (checking == 0 || solver.aborted() || *wanted.begin() > checking) return 0;
  solver.setChecksOnly(false);
  solver.setBudget(solver.nodes() + budget * 8);
  for (int n = kShort + 1; n < checking; ++n)
    if (solver.matesWithin(n)) return solver.aborted() ? 0 : n;
  return solver.aborted() ? 0 : checking;
}

bool examine(MateSolver& solver, uint64_t seed, uint64_t index, uint64_t budget, const std::set<int>& wanted,
             int longest, Found& found) {
  found.index = index;
  found.fen = GateGenerator::candidate(seed, index);
  solver.setPosition(found.fen);
  const int length = provenLength(solver, budget, wanted, longest);
  if (length == 0 || wanted.count(length) == 0) return false;
  solver.setBudget(solver.nodes() + budget * 8);
  const std::vector<int> first = solver.matingFirstMoves(length);
  if (first.size() != 1 || solver.aborted()) return false;
  found.nodes = solver.nodes();
  solver.setBudget(solver.nodes() + budget * 8);
  found.line = solver.mainLine(length);
  if (solver.aborted() || found.line.empty() || found.line[0] != first[0]) return false;
  found.length = length;
  found.ending = solver.endingAfter(found.line);
  return found.ending != MateSolver::Ending::None;
}

std::string quoted(const std::string& text) { return "\"" + text + "\""; }

std::string subGateJson(int id, int sort, const Found& f) {
  std::ostringstream o;
  o << "    {\"id\": " << id << ", \"tid\": 1, \"sort\": " << sort << ",\n"
    << "     \"data\": {\"id\": " << quoted(std::to_string(id))
    << ", \"SubTitle\": " << quoted("Mate in " + std::to_string(f.length) + ": " + GateGenerator::attackers(f.fen))
    << ", \"fen\": " << quoted(f.fen)
    << ", \"pay\": \"0\", \"prompt\": \"1\", \"sort\": " << quoted(std::to_string(sort))
    << ", \"move\": {\"movelist\": [";
  for (size_t i = 0; i < f.line.size(); ++i) {
    o << (i == 0 ? "" : ", ") << "{\"src\": " << quoted(point(SimplePosition::Src(f.line[i])))
      << ", \"dst\": " << quoted(point(SimplePosition::Dst(f.line[i])));
    // One comment an item: a mate in one's only move is the key and the end.
    // The last says how the line ends: a general left without a move but
    // not in check has lost too, yet is not checkmated.
    const std::string end = f.ending == MateSolver::Ending::Checkmate ? "Checkmate" : MateSolver::kNoMoveText;
    if (i == 0)
      o << ", \"comment\": " << quoted(f.length == 1 ? end : "The key move of a mate in " + std::to_string(f.length));
    else if (i + 1 == f.line.size()) o << ", \"comment\": " << quoted(end);
    o << "}";
  }
  o << "], \"submovelist\": {}}}}";
  return o.str();
}

bool writeSource(const Options& options, const std::vector<Found>& gates) {
  std::ostringstream o;
  const int total = static_cast<int>(gates.size());
  o << "{\n  \"database\": \"endgate\",\n"
    << "  \"Gate\": [\n"
    << "    {\"id\": 1, \"level\": 1, \"total\": " << total << ", \"progress\": 0, \"flags\": " << total << ",\n"
    << "     \"data\": {\"title\": \"Mating attacks\", \"hp\": \"3\", \"sort\": \"1\", \"desc\": "
    << quoted(std::to_string(total) + " forced mates, from one move to " +
              std::to_string(gates.empty() ? 0 : gates.back().length) + ", made by mate-gates with seed " +
              std::to_string(options.seed))
    << ",\n              \"status\": \"1\", \"tid\": \"1\", \"prompt\": \"1\", \"revival\": \"1\", "
       "\"repentance\": \"3\", \"version\": \"3\"}},\n"
    << "    {\"id\": 2, \"level\": 2, \"total\": 1, \"progress\": 0, \"flags\": 1,\n"
    << "     \"data\": {\"title\": \"Cannon endings\", \"hp\": \"3\", \"sort\": \"2\", \"desc\": \"Mate with two "
       "cannons\",\n"
    << "              \"status\": \"0\", \"tid\": \"2\", \"prompt\": \"1\", \"revival\": \"1\", \"repentance\": "
       "\"3\", \"version\": \"1\"}}\n"
    << "  ],\n  \"SubGate\": [\n";
  for (int i = 0; i < total; ++i) o << subGateJson(i + 1, i + 1, gates[i]) << ",\n";
  o << "    {\"id\": " << total + 1 << ", \"tid\": 2, \"sort\": 1,\n"
    << "     \"data\": {\"id\": " << quoted(std::to_string(total + 1))
    << ", \"SubTitle\": \"Double cannon\", \"fen\": \"3aka3/9/9/9/4C4/9/9/C8/9/3K5 r\", \"pay\": \"0\", "
       "\"prompt\": \"1\", \"sort\": \"1\", \"move\": {\"movelist\": [{\"src\": \"07\", \"dst\": \"47\", "
       "\"comment\": \"Checkmate\"}], \"submovelist\": {}}}}\n"
    << "  ]\n}\n";
  std::ofstream out(options.out, std::ios::binary | std::ios::trunc);
  out << o.str();
  return static_cast<bool>(out.flush());
}

bool parseQuota(const char* text, std::map<int, int>& quota) {
  quota.clear();
  std::istringstream in(text);
  std::string item;
  while (std::getline(in, item, ',')) {
    int length = 0, count = 0;
    if (std::sscanf(item.c_str(), "%d:%d", &length, &count) != 2 || length < 1 || length > 20 || count < 0)
      return false;
    quota[length] = count;
  }
  return !quota.empty();
}

bool parse(int argc, char** argv, Options& options) {
  for (int i = 1; i < argc; ++i) {
    const bool more = i + 1 < argc;
    if (std::strcmp(argv[i], "--seed") == 0 && more) {
      options.seed = std::strtoull(argv[++i], nullptr, 10);
    } else if (std::strcmp(argv[i], "--threads") == 0 && more) {
      options.threads = std::max(1, std::atoi(argv[++i]));
    } else if (std::strcmp(argv[i], "--budget") == 0 && more) {
      options.budget = std::strtoull(argv[++i], nullptr, 10);
    } else if (std::strcmp(argv[i], "--quota") == 0 && more) {
      if (!parseQuota(argv[++i], options.quota)) return false;
    } else if (argv[i][0] != '-' && options.out.empty()) {
      options.out = argv[i];
    } else {
      return false;
    }
  }
  return !options.out.empty();
}

}  // namespace

// mate-gates --prove FEN MOVES: the shortest forced mate of one position,
// every first move that mates that fast, and a main line.
int prove(const char* fen, int moves) {
  MateSolver solver(22);
  if (!solver.setPosition(fen)) {
    std::fprintf(stderr, "mate-gates: cannot read %s\n", fen);
    return 1;
  }
  const int length = solver.mateLength(moves);
  std::printf("mate in %d; first moves:", length);
  if (length > 0)
    for (int mv : solver.matingFirstMoves(length))
      std::printf(" %s", SimplePosition::PositionStruct::MoveText(mv).c_str());
  std::printf("\nline:");
  if (length > 0)
    for (int mv : solver.mainLine(length)) std::printf(" %s", SimplePosition::PositionStruct::MoveText(mv).c_str());
  std::printf("\n");
  return 0;
}

int main(int argc, char** argv) {
  if (argc == 4 && std::strcmp(argv[1], "--prove") == 0) return prove(argv[2], std::atoi(argv[3]));
  Options options;
  if (!parse(argc, argv, options)) {
    std::fprintf(stderr,
                 "usage: mate-gates [--seed N] [--threads N] [--quota LEN:COUNT,...] [--budget NODES] OUT.json\n");
    return 2;
  }
  std::map<int, std::vector<Found>> kept;
  std::set<std::string> seen;
  const int longest = options.quota.rbegin()->first;
  const uint64_t chunk = 512;
  std::vector<MateSolver> solvers;
  for (int t = 0; t < options.threads; ++t) solvers.emplace_back(20);
  for (uint64_t start = 0;; start += chunk) {
    std::set<int> wanted;
    for (const auto& [length, count] : options.quota)
      if (static_cast<int>(kept[length].size()) < count) wanted.insert(length);
    if (wanted.empty()) break;
    std::vector<Found> results(chunk);
    std::vector<char> ok(chunk, 0);
    std::atomic<uint64_t> next{0};
    std::vector<std::thread> workers;
    for (int t = 0; t < options.threads; ++t) {
      workers.emplace_back([&, t] {
        for (uint64_t i = next++; i < chunk; i = next++)
          ok[i] = examine(solvers[t], options.seed, start + i, options.budget, wanted, longest, results[i]);
      });
    }
    for (std::thread& w : workers) w.join();
    for (uint64_t i = 0; i < chunk; ++i) {
      if (!ok[i]) continue;
      std::vector<Found>& bucket = kept[results[i].length];
      if (static_cast<int>(bucket.size()) >= options.quota[results[i].length]) continue;
      if (!seen.insert(GateGenerator::canonical(results[i].fen)).second) continue;
      bucket.push_back(results[i]);
    }
    std::fprintf(stderr, "candidates %llu:", static_cast<unsigned long long>(start + chunk));
    for (const auto& [length, count] : options.quota)
      std::fprintf(stderr, " %d:%zu/%d", length, kept[length].size(), count);
    std::fprintf(stderr, "\n");
  }
  std::vector<Found> gates;
  for (auto& [length, bucket] : kept) {
    // Within one length, the positions that took the prover longest come last.
    std::stable_sort(bucket.begin(), bucket.end(), [](const Found& a, const Found& b) { return a.nodes < b.nodes; });
    gates.insert(gates.end(), bucket.begin(), bucket.end());
  }
  if (!writeSource(options, gates)) {
    std::fprintf(stderr, "mate-gates: cannot write %s\n", options.out.c_str());
    return 1;
  }
  std::fprintf(stderr, "wrote %zu gates to %s\n", gates.size(), options.out.c_str());
  return 0;
}
