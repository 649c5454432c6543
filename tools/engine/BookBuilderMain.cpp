// book_builder: grows our own "BOOK.DAT" from the engine's searches.
//
// From the start position, ply by ply: each position is searched to a fixed
// depth; its best move is then banned and the position searched again, and so
// on while the new best stays within a margin of the first. The moves kept
// get weights that fall with their distance from the best, and the positions
// after them form the next ply (the ones reached through the smallest summed
// gaps first, up to a cap per ply). Both wings of every position are written,
// sorted by lock. Searches are depth-limited with randomness off and the
// hash cleared per search, so the same settings rebuild the same file.
//
//   book_builder --engine CMD --out FILE [--plies 12] [--depth 8] [--jobs 8]
//                [--cap 2000] [--margin 30]
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "engine/BookFileStruct.h"
#include "engine/PositionStruct.h"
#include "tools/engine/UcciClient.h"

namespace {

struct Settings {
  std::string engine, out;
  int plies = 12, depth = 8, jobs = 8, cap = 2000, margin = 30;
};

struct Node {
  std::string moves;  // from the start position
  int gapSum;         // summed score gaps of the path
};

struct Candidate {
  int mv, score;
};

struct Job {
  Node node;
  std::vector<Candidate> result;
};

// Moves a position may keep and how far below the best they may score.
int MaxMoves(int ply) { return ply < 2 ? 6 : ply < 6 ? 4 : 3; }
int Margin(const Settings &s, int ply) { return ply < 4 ? s.margin : ply < 8 ? s.margin * 2 / 3 : s.margin / 2; }
int Weight(int gap) { return std::max(1, 100 - 3 * gap); }

std::string Coord(int mv) {
  uint32_t dw = MOVE_COORD(mv);
  return std::string(reinterpret_cast<const char *>(&dw), 4);
}

bool SetUp(PositionStruct &pos, const std::string &moves) {
  pos.FromFen(cszStartFen);
  for (size_t i = 0; i + 4 <= moves.size(); i += 5) {
    uint32_t dw;
    std::memcpy(&dw, moves.c_str() + i, 4);
    int mv = COORD_MOVE(dw);
    if (mv == 0 || !pos.LegalMove(mv) || !pos.MakeMove(mv)) return false;
  }
  return true;
}

// Score of the last progress line before the result.
int LastScore(const std::string &info) {
  int score = 0;
  size_t p = 0;
  while ((p = info.find(" score ", p)) != std::string::npos) {
    p += 7;
    score = std::atoi(info.c_str() + p);
  }
  return score;
}

void SearchNode(UcciClient &engine, const Settings &s, int ply, Job &job) {
  std::string banned;
  int best = 0;
  for (int k = 0; k < MaxMoves(ply); k++) {
    engine.Send("position startpos" + (job.node.moves.empty() ? "" : " moves " + job.node.moves));
    if (!banned.empty()) engine.Send("banmoves" + banned);
    engine.Send("go depth " + std::to_string(s.depth));
    std::string line = engine.AwaitResult(600000);
    if (line.compare(0, 9, "bestmove ") != 0 || line.size() < 13) return;
    int score = LastScore(engine.LastInfo());
    uint32_t dw;
    std::memcpy(&dw, line.c_str() + 9, 4);
    int mv = COORD_MOVE(dw);
    if (mv == 0) return;
    if (k == 0) best = score;
    if (score < best - Margin(s, ply)) return;
    job.result.push_back({mv, score});
    if (std::abs(best) > WIN_VALUE) return;  // a mate needs no alternatives
    banned += " " + Coord(mv);
  }
}

// One record per (lock, move); the file is sorted by lock, heavier first.
// Written through a temporary name so a build cut short leaves the book of
// its last finished ply.
bool WriteBook(std::vector<BookRecordStruct> records, const std::string &path, size_t *lpPositions) {
  std::stable_sort(records.begin(), records.end(), [](const BookRecordStruct &a, const BookRecordStruct &b) {
    return a.dwLock != b.dwLock ? a.dwLock < b.dwLock : a.wvl > b.wvl;
  });
  std::vector<BookRecordStruct> unique;
  for (const BookRecordStruct &r : records) {
    bool bDup = false;
    for (size_t j = unique.size(); j > 0 && unique[j - 1].dwLock == r.dwLock; j--) bDup |= unique[j - 1].wmv == r.wmv;
    if (!bDup) unique.push_back(r);
  }
  std::string tmp = path + ".part";
  FILE *fp = std::fopen(tmp.c_str(), "wb");
  if (fp == nullptr) return false;
  std::set<uint32_t> locks;
  bool bOk = true;
  for (const BookRecordStruct &r : unique) {
    const uint8_t b[8] = {uint8_t(r.dwLock), uint8_t(r.dwLock >> 8), uint8_t(r.dwLock >> 16), uint8_t(r.dwLock >> 24),
                          uint8_t(r.wmv),    uint8_t(r.wmv >> 8),    uint8_t(r.wvl),          uint8_t(r.wvl >> 8)};
    bOk &= std::fwrite(b, 1, 8, fp) == 8;
    locks.insert(r.dwLock);
  }
  bOk &= std::fclose(fp) == 0;
  if (!bOk || std::rename(tmp.c_str(), path.c_str()) != 0) return false;
  *lpPositions = locks.size();
  return true;
}

void Usage() {
  std::fprintf(stderr,
               "usage: book_builder --engine CMD --out FILE [--plies N] [--depth D] [--jobs J]\n"
               "                    [--cap POSITIONS_PER_PLY] [--margin SCORE]\n");
  std::exit(2);
}

}  // namespace

int main(int argc, char **argv) {
  PreGenInit();
  Settings s;
  for (int i = 1; i + 1 < argc; i += 2) {
    std::string a = argv[i], v = argv[i + 1];
    if (a == "--engine") s.engine = v;
    else if (a == "--out") s.out = v;
    else if (a == "--plies") s.plies = std::atoi(v.c_str());
    else if (a == "--depth") s.depth = std::atoi(v.c_str());
    else if (a == "--jobs") s.jobs = std::atoi(v.c_str());
    else if (a == "--cap") s.cap = std::atoi(v.c_str());
    else if (a == "--margin") s.margin = std::atoi(v.c_str());
    else Usage();
  }
  if (s.engine.empty() || s.out.empty() || s.jobs < 1) Usage();
  std::fprintf(stderr, "settings: --plies %d --depth %d --cap %d --margin %d\n", s.plies, s.depth, s.cap, s.margin);

  std::vector<std::unique_ptr<UcciClient>> engines;
  for (int i = 0; i < s.jobs; i++) {
    engines.push_back(std::make_unique<UcciClient>());
    if (!engines.back()->Start(s.engine)) {
      std::fprintf(stderr, "engine did not start: %s\n", s.engine.c_str());
      return 1;
    }
    engines.back()->Send("setoption usebook false");
  }

  auto pos = std::make_unique<PositionStruct>();
  auto mirror = std::make_unique<PositionStruct>();
  std::set<uint32_t> seen;  // canonical locks: a position and its mirror count once
  std::vector<BookRecordStruct> records;
  std::vector<Node> frontier = {{"", 0}};
  int searched = 0;
  for (int ply = 0; ply < s.plies && !frontier.empty(); ply++) {
    std::vector<Job> jobs;
    for (const Node &n : frontier) jobs.push_back({n, {}});
    size_t next = 0;
    std::mutex mutex;
    std::vector<std::thread> threads;
    for (int w = 0; w < s.jobs; w++) {
      threads.emplace_back([&, w] {
        for (;;) {
          size_t i;
          {
            std::lock_guard<std::mutex> lock(mutex);
            if (next >= jobs.size()) return;
            i = next++;
          }
          SearchNode(*engines[w], s, ply, jobs[i]);
        }
      });
    }
    for (auto &t : threads) t.join();
    searched += int(jobs.size());

    std::vector<Node> children;
    for (const Job &job : jobs) {
      if (job.result.empty() || !SetUp(*pos, job.node.moves)) continue;
      *mirror = *pos;
      mirror->Mirror();
      bool bSymmetric = mirror->zobr.dwLock1 == pos->zobr.dwLock1;
      int best = job.result[0].score;
      for (const Candidate &c : job.result) {
        if (!pos->LegalMove(c.mv)) continue;
        uint16_t w = uint16_t(Weight(best - c.score));
        records.push_back({pos->zobr.dwLock1, uint16_t(c.mv), w});
        if (!bSymmetric) records.push_back({mirror->zobr.dwLock1, uint16_t(MOVE_MIRROR(c.mv)), w});
        if (!pos->MakeMove(c.mv)) continue;
        PositionStruct &child = *mirror;  // reuse the scratch record
        child = *pos;
        child.Mirror();
        uint32_t canonical = std::min(pos->zobr.dwLock1, child.zobr.dwLock1);
        pos->UndoMakeMove();
        *mirror = *pos;
        mirror->Mirror();
        if (!seen.insert(canonical).second) continue;
        std::string moves = job.node.moves + (job.node.moves.empty() ? "" : " ") + Coord(c.mv);
        children.push_back({moves, job.node.gapSum + best - c.score});
      }
    }
    std::stable_sort(children.begin(), children.end(),
                     [](const Node &a, const Node &b) { return a.gapSum < b.gapSum; });
    if (int(children.size()) > s.cap) children.resize(size_t(s.cap));
    size_t nPositions = 0;
    if (!WriteBook(records, s.out, &nPositions)) {
      std::fprintf(stderr, "cannot write %s\n", s.out.c_str());
      return 1;
    }
    std::fprintf(stderr, "ply %2d: %5zu positions searched, %zu records, %zu book positions written to %s\n", ply,
                 jobs.size(), records.size(), nPositions, s.out.c_str());
    frontier.swap(children);
  }

  std::fprintf(stderr, "%d positions searched in all\n", searched);
  return 0;
}
