// tune_eval: fits the open rows of the evaluation's square tables to the
// results of our own games (logistic, "Texel" tuning).
//
//   tune_eval --games FILE [--games FILE ...] --out FILE
//             [--epochs 300] [--rate 1.0] [--ridge 3e-8] [--min-count 200]
//             [--skip-plies 10] [--holdout 10]
//
// Each game line is "RESULT moves..." as `match --record` writes it (RESULT
// red's score 1, 0.5 or 0). Every position of a game from ply --skip-plies
// on is a sample, except those in check and those whose move in the game is
// a capture (not quiet). The label of a sample is its game's result.
//
// The model is the engine's own static evaluation with the ten opening and
// endgame tables of kings and pawns, knights, rooks and cannons as free
// numbers: a table value enters the evaluation linearly through the
// material phase (and, for pawns, the side's attack) exactly as the
// evaluation mixes it, so the rest of the evaluation (material of the
// advisors and bishops, the pattern terms, the side to move) is a constant
// per sample. The squares the design fixes stay, values are tied between
// the two wings (the tables are symmetric), squares whose weight summed
// over the samples is below --min-count stay, and a ridge term pulls every
// value toward its formula, so little data cannot pull a table out of shape.
//
// The scale K of the logistic is fitted first, on the formulas' tables.
// Every --holdout-th game is held out, and its loss is printed before and
// after, so an overfit shows. The result is a JSON file of the ten tables
// (rows y 3..12, files a..i, red's view) that tools/gen_eval_tables.py
// reads with --tuned.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/PositionStruct.h"

namespace {

#include "engine/EvalTables.inc"

enum Table { KPMA, KPEA, KPML, KPEL, KNM, KNE, RKM, RKE, CNM, CNE, TABLE_COUNT };
const char *const kTableNames[TABLE_COUNT] = {"cucvlKingPawnMidgameAttacking",
                                              "cucvlKingPawnEndgameAttacking",
                                              "cucvlKingPawnMidgameAttackless",
                                              "cucvlKingPawnEndgameAttackless",
                                              "cucvlKnightMidgame",
                                              "cucvlKnightEndgame",
                                              "cucvlRookMidgame",
                                              "cucvlRookEndgame",
                                              "cucvlCannonMidgame",
                                              "cucvlCannonEndgame"};
const uint8_t *const kTables[TABLE_COUNT] = {cucvlKingPawnMidgameAttacking,
                                             cucvlKingPawnEndgameAttacking,
                                             cucvlKingPawnMidgameAttackless,
                                             cucvlKingPawnEndgameAttackless,
                                             cucvlKnightMidgame,
                                             cucvlKnightEndgame,
                                             cucvlRookMidgame,
                                             cucvlRookEndgame,
                                             cucvlCannonMidgame,
                                             cucvlCannonEndgame};

struct Settings {
  std::vector<std::string> games;
  std::string out;
  int epochs = 300;
  double rate = 1.0;
  double ridge = 3e-8;
  int minCount = 200;
  int skipPlies = 10;
  int holdout = 10;
};

struct PieceOnSquare {
  uint8_t kind;    // KING .. PAWN
  uint8_t sq;      // red's view
  int8_t sign;     // +1 red, -1 black
  uint8_t attack;  // the side's attack measure 0..8 (pawns)
};

struct Sample {
  float base;             // the evaluation less the tuned tables' share, red's view
  float result;           // red's score
  uint8_t mid;            // midgame weight 0..66
  uint32_t first, count;  // into the pieces array
};

struct Data {
  std::vector<Sample> train, test;
  std::vector<PieceOnSquare> pieces;
};

// The design's fixed squares (red's view), which tuning never moves.
bool Fixed(int t, int x, int y) {
  bool bPalace = x >= 6 && x <= 8 && y >= 10;
  switch (t) {
    case KPMA:
    case KPML: return y == 4 || y == 9 || bPalace;
    case KNM: return y == 11;
    case RKM: return y == 3 || y == 12 || (x == 7 && y == 4);
    case CNM: return y == 3;
    default: return false;
  }
}

// Phase and attack measures as the evaluation computes them.
void Measures(const PositionStruct &pos, int &nMid, int &nRed, int &nBlack) {
  static const int cnPhaseWeight[7] = {0, 1, 1, 3, 6, 3, 1};
  int nPhase = 0, nRedAttack = 0, nBlackAttack = 0, nRedForce = 0, nBlackForce = 0;
  for (int pc = 16; pc < 48; pc++) {
    int sq = pos.ucsqPieces[pc];
    if (sq == 0) continue;
    int nKind = cnPieceTypes[pc];
    nPhase += cnPhaseWeight[nKind];
    int sd = pc < 32 ? 0 : 1;
    int nAttack = (nKind == KNIGHT || nKind == ROOK) ? 2 : (nKind == CANNON || nKind == PAWN) ? 1 : 0;
    int nForce = nKind == ROOK ? 2 : (nKind == KNIGHT || nKind == CANNON) ? 1 : 0;
    if (AWAY_HALF(sq, sd)) (sd == 0 ? nRedAttack : nBlackAttack) += nAttack;
    (sd == 0 ? nRedForce : nBlackForce) += nForce;
  }
  if (nRedForce > nBlackForce) nRedAttack += (nRedForce - nBlackForce) * 2;
  if (nBlackForce > nRedForce) nBlackAttack += (nBlackForce - nRedForce) * 2;
  nMid = nPhase * (132 - nPhase) / 66;
  nRed = std::min(nRedAttack, 8);
  nBlack = std::min(nBlackAttack, 8);
}

// A piece's share of the evaluation under tables `p`, and its derivative
// by each table entry it reads (table, square, weight), at most four.
struct Term {
  int table, sq;
  double weight;
};
int Terms(const PieceOnSquare &pc, int nMid, Term *terms) {
  double m = nMid / 66.0, e = 1 - m;
  switch (pc.kind) {
    case KING:
      terms[0] = {KPMA, pc.sq, m};
      terms[1] = {KPEA, pc.sq, e};
      return 2;
    case PAWN: {
      double a = pc.attack / 8.0;
      terms[0] = {KPMA, pc.sq, m * a};
      terms[1] = {KPEA, pc.sq, e * a};
      terms[2] = {KPML, pc.sq, m * (1 - a)};
      terms[3] = {KPEL, pc.sq, e * (1 - a)};
      return 4;
    }
    case KNIGHT:
    case ROOK:
    case CANNON: {
      int t = pc.kind == KNIGHT ? KNM : pc.kind == ROOK ? RKM : CNM;
      terms[0] = {t, pc.sq, m};
      terms[1] = {t + 1, pc.sq, e};
      return 2;
    }
    default: return 0;
  }
}

using Params = std::vector<double>;  // TABLE_COUNT * 256
double &At(Params &p, int t, int sq) { return p[size_t(t) * 256 + size_t(sq)]; }
double At(const Params &p, int t, int sq) { return p[size_t(t) * 256 + size_t(sq)]; }

double Share(const Data &d, const Sample &s, const Params &p) {
  double v = 0;
  Term terms[4];
  for (uint32_t i = s.first; i < s.first + s.count; i++) {
    const PieceOnSquare &pc = d.pieces[i];
    int n = Terms(pc, s.mid, terms);
    for (int k = 0; k < n; k++) v += pc.sign * terms[k].weight * At(p, terms[k].table, terms[k].sq);
  }
  return v;
}

bool ReadGames(const std::string &path, int skipPlies, int holdout, const Params &p0, Data &d, int &nGames) {
  std::ifstream in(path);
  if (!in) return false;
  auto pos = std::make_unique<PositionStruct>();
  for (std::string line; std::getline(in, line);) {
    std::istringstream words(line);
    std::string result;
    if (!(words >> result)) continue;
    float r = result == "1" ? 1.0f : result == "0" ? 0.0f : 0.5f;
    std::vector<int> moves;
    for (std::string w; words >> w;) {
      if (w.size() != 4) break;
      uint32_t dw;
      std::memcpy(&dw, w.c_str(), 4);
      moves.push_back(COORD_MOVE(dw));
    }
    bool bTest = holdout > 0 && nGames % holdout == holdout - 1;
    nGames++;
    pos->FromFen(cszStartFen);
    for (size_t ply = 0; ply < moves.size(); ply++) {
      int mv = moves[ply];
      if (!pos->LegalMove(mv)) break;
      bool bQuiet = pos->ucpcSquares[DST(mv)] == 0 && !pos->InCheck();
      if (int(ply) >= skipPlies && bQuiet) {
        pos->PreEvaluate();
        int vl = pos->Evaluate(-MATE_VALUE, MATE_VALUE);
        if (pos->sdPlayer == 1) vl = -vl;
        int nMid, nRed, nBlack;
        Measures(*pos, nMid, nRed, nBlack);
        Sample s{0, r, uint8_t(nMid), uint32_t(d.pieces.size()), 0};
        for (int pc = 16; pc < 48; pc++) {
          int sq = pos->ucsqPieces[pc];
          if (sq == 0) continue;
          int nKind = cnPieceTypes[pc];
          if (nKind == ADVISOR || nKind == BISHOP) continue;
          bool bRed = pc < 32;
          d.pieces.push_back({uint8_t(nKind), uint8_t(bRed ? sq : SQUARE_FLIP(sq)), int8_t(bRed ? 1 : -1),
                              uint8_t(bRed ? nRed : nBlack)});
          s.count++;
        }
        s.base = float(vl - Share(d, s, p0));
        (bTest ? d.test : d.train).push_back(s);
      }
      if (!pos->MakeMove(mv)) break;
      // Long games overflow nothing: the undo stack restarts at quiet moves.
      if (pos->nMoveNum > MAX_MOVE_NUM - 8) pos->SetIrrev();
    }
  }
  return true;
}

double Sigmoid(double x) { return 1 / (1 + std::exp(-x)); }

double Loss(const Data &d, const std::vector<Sample> &set, const Params &p, double k) {
  double sum = 0;
  for (const Sample &s : set) {
    double err = s.result - Sigmoid(k * (s.base + Share(d, s, p)));
    sum += err * err;
  }
  return set.empty() ? 0 : sum / double(set.size());
}

double FitK(const Data &d, const Params &p) {
  double lo = 0.0005, hi = 0.05;
  for (int i = 0; i < 60; i++) {
    double a = lo + (hi - lo) / 3, b = hi - (hi - lo) / 3;
    if (Loss(d, d.train, p, a) < Loss(d, d.train, p, b)) hi = b;
    else lo = a;
  }
  return (lo + hi) / 2;
}

int Wing(int sq) { return COORD_XY(14 - FILE_X(sq), RANK_Y(sq)); }

void Usage() {
  std::fprintf(stderr,
               "usage: tune_eval --games FILE [--games FILE ...] --out FILE [--epochs N] [--rate R]\n"
               "                 [--ridge L] [--min-count N] [--skip-plies N] [--holdout N]\n");
  std::exit(2);
}

}  // namespace

int main(int argc, char **argv) {
  PreGenInit();
  Settings s;
  for (int i = 1; i + 1 < argc; i += 2) {
    std::string a = argv[i], v = argv[i + 1];
    if (a == "--games") s.games.push_back(v);
    else if (a == "--out") s.out = v;
    else if (a == "--epochs") s.epochs = std::atoi(v.c_str());
    else if (a == "--rate") s.rate = std::atof(v.c_str());
    else if (a == "--ridge") s.ridge = std::atof(v.c_str());
    else if (a == "--min-count") s.minCount = std::atoi(v.c_str());
    else if (a == "--skip-plies") s.skipPlies = std::atoi(v.c_str());
    else if (a == "--holdout") s.holdout = std::atoi(v.c_str());
    else Usage();
  }
  if (s.games.empty() || s.out.empty()) Usage();

  Params p0(TABLE_COUNT * 256, 0.0);
  for (int t = 0; t < TABLE_COUNT; t++)
    for (int sq = 0; sq < 256; sq++) At(p0, t, sq) = kTables[t][sq];

  Data d;
  int nGames = 0;
  for (const std::string &path : s.games) {
    if (!ReadGames(path, s.skipPlies, s.holdout, p0, d, nGames)) {
      std::fprintf(stderr, "cannot read %s\n", path.c_str());
      return 1;
    }
  }
  std::fprintf(stderr, "%d games: %zu training positions, %zu held out\n", nGames, d.train.size(), d.test.size());
  if (d.train.empty()) return 1;

  // Which entries move: seen often enough, not fixed; the two wings share one.
  std::vector<double> seen(p0.size(), 0.0);
  Term terms[4];
  for (const Sample &smp : d.train) {
    for (uint32_t i = smp.first; i < smp.first + smp.count; i++) {
      int n = Terms(d.pieces[i], smp.mid, terms);
      for (int k = 0; k < n; k++) {
        seen[size_t(terms[k].table) * 256 + size_t(terms[k].sq)] += terms[k].weight;
        seen[size_t(terms[k].table) * 256 + size_t(Wing(terms[k].sq))] += terms[k].weight;
      }
    }
  }
  std::vector<bool> open(p0.size(), false);
  int nOpen = 0;
  for (int t = 0; t < TABLE_COUNT; t++) {
    for (int sq = 0; sq < 256; sq++) {
      if (!cbcInBoard[sq] || Fixed(t, FILE_X(sq), RANK_Y(sq))) continue;
      size_t i = size_t(t) * 256 + size_t(sq);
      open[i] = seen[i] >= s.minCount;
      nOpen += open[i] && FILE_X(sq) <= 7;
    }
  }

  double k = FitK(d, p0);
  std::fprintf(stderr, "K %.5f; %d tuned values (wings tied); loss train %.6f, held out %.6f\n", k, nOpen,
               Loss(d, d.train, p0, k), Loss(d, d.test, p0, k));

  // Adam on the mean squared error plus the ridge toward the formulas.
  Params p = p0, m(p0.size(), 0.0), v(p0.size(), 0.0), g(p0.size(), 0.0);
  const double b1 = 0.9, b2 = 0.999, eps = 1e-8;
  for (int epoch = 1; epoch <= s.epochs; epoch++) {
    std::fill(g.begin(), g.end(), 0.0);
    for (const Sample &smp : d.train) {
      double sig = Sigmoid(k * (smp.base + Share(d, smp, p)));
      double dE = -2 * (smp.result - sig) * sig * (1 - sig) * k / double(d.train.size());
      for (uint32_t i = smp.first; i < smp.first + smp.count; i++) {
        const PieceOnSquare &pc = d.pieces[i];
        int n = Terms(pc, smp.mid, terms);
        for (int q = 0; q < n; q++)
          g[size_t(terms[q].table) * 256 + size_t(terms[q].sq)] += dE * pc.sign * terms[q].weight;
      }
    }
    for (int t = 0; t < TABLE_COUNT; t++) {
      for (int sq = 0; sq < 256; sq++) {
        if (!cbcInBoard[sq] || FILE_X(sq) > 7) continue;
        size_t i = size_t(t) * 256 + size_t(sq), j = size_t(t) * 256 + size_t(Wing(sq));
        if (!open[i]) continue;
        double grad = (i == j ? g[i] : g[i] + g[j]) + 2 * s.ridge * (p[i] - p0[i]);
        m[i] = b1 * m[i] + (1 - b1) * grad;
        v[i] = b2 * v[i] + (1 - b2) * grad * grad;
        double mh = m[i] / (1 - std::pow(b1, epoch)), vh = v[i] / (1 - std::pow(b2, epoch));
        p[i] = std::min(255.0, std::max(0.0, p[i] - s.rate * mh / (std::sqrt(vh) + eps)));
        p[j] = p[i];
      }
    }
    if (epoch % 50 == 0 || epoch == s.epochs)
      std::fprintf(stderr, "epoch %4d: loss train %.6f, held out %.6f\n", epoch, Loss(d, d.train, p, k),
                   Loss(d, d.test, p, k));
  }

  Params rounded = p;
  for (double &x : rounded) x = std::round(x);
  std::fprintf(stderr, "rounded: loss train %.6f, held out %.6f\n", Loss(d, d.train, rounded, k),
               Loss(d, d.test, rounded, k));

  FILE *fp = std::fopen(s.out.c_str(), "w");
  if (fp == nullptr) {
    std::fprintf(stderr, "cannot write %s\n", s.out.c_str());
    return 1;
  }
  std::fprintf(fp, "{\n \"K\": %.6f,\n \"games\": %d,\n \"positions\": %zu,\n \"tables\": {\n", k, nGames,
               d.train.size());
  for (int t = 0; t < TABLE_COUNT; t++) {
    std::fprintf(fp, "  \"%s\": [\n", kTableNames[t]);
    for (int y = RANK_TOP; y <= RANK_BOTTOM; y++) {
      std::fprintf(fp, "   [");
      for (int x = FILE_LEFT; x <= FILE_RIGHT; x++)
        std::fprintf(fp, "%s%3d", x == FILE_LEFT ? "" : ", ", int(At(rounded, t, COORD_XY(x, y))));
      std::fprintf(fp, "]%s\n", y == RANK_BOTTOM ? "" : ",");
    }
    std::fprintf(fp, "  ]%s\n", t == TABLE_COUNT - 1 ? "" : ",");
  }
  std::fprintf(fp, " }\n}\n");
  std::fclose(fp);
  std::fprintf(stderr, "written %s\n", s.out.c_str());
  return 0;
}
