// Reading and converting chessbooks of hostile shapes, each at three sizes
// that double, the largest near the readers' 8 MB limit: every path must
// stay linear, so four times the input may cost at most six times the time
// (x2.45 a doubling; this machine's noise reaches x2.9 for one doubling).
// The last benchmarks convert an 8 MB XQF file to JSON and to PGN with the
// chessbook tool and report the tool's peak memory.
//
// Measured (CPU time, best of 5, on a loaded machine; N, 2N, 4N, ratio of
// 4N to N):
//   PgnSiblings                    60, 121, 284 ms      x4.7
//   PgnComments                    72, 176, 391 ms      x5.4
//   XqfWide                        32,  62, 147 ms      x4.6
//   PgnLeadingVariations          149, 314, 600 ms      x4.0
//   PgnLeadingVariationsInside    131, 271, 618 ms      x4.7
//   PgnNestedSiblings             108, 225, 492 ms      x4.6
//   PgnFromBracesJson              33,  61, 156 ms      x4.7
//   JsonDeep                       68, 161, 325 ms      x4.8
//   peak: XQF to JSON 276 MB, XQF to PGN (refused as too large) 268 MB
// Before the reader kept its walks short, 10,000 to 40,000 leading
// variations took 0.28 to 4.4 s (x15.6), nested siblings 0.17 to 3.3 s
// (x19.9), and 200,000 to 800,000 braces 0.53 to 9.3 s (x17.5). The PGN
// conversion copied the record twice before refusing it (about 1 GB); with
// one copy and no early refusal it still peaks at 629 MB.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "platform/Log.h"
#include "records/XQFFile.h"
#include "records/XQJsonFile.h"
#include "records/XQPgnFile.h"
#include "tests/records/XqfWriter.h"
#include "tests/support/TempDir.h"

namespace {

TempDir& dir() {
  static TempDir d;
  return d;
}

void silence() {
  static const auto sink = platform::Log::setSink([](const std::string&) {});
  (void)sink;
}

// A file written once per shape and size.
const std::string& fileFor(const std::string& name, size_t n, std::string (*make)(size_t)) {
  static std::map<std::string, std::string> paths;
  const std::string key = std::to_string(n) + "-" + name;
  auto it = paths.find(key);
  if (it == paths.end()) it = paths.emplace(key, dir().write(key, make(n))).first;
  return it->second;
}

const char* const kTags = "[Game \"Chinese Chess\"]\n[Result \"*\"]\n";

// The first move with n alternatives, each in its own variation.
std::string siblingsPgn(size_t n) {
  std::string text = std::string(kTags) + "1. 炮二平五\n";
  for (size_t i = 0; i < n; ++i) text += "(1. 炮八平五)\n";
  return text + "1. ... 马８进７ *\n";
}

// n comments, each followed by a variation to the move before them.
std::string commentsPgn(size_t n) {
  std::string text = std::string(kTags) + "1. 炮二平五\n";
  for (size_t i = 0; i < n; ++i) text += "{c} (1. 炮八平五)\n";
  return text + "1. ... 马８进７ *\n";
}

// The first move with n alternatives.
std::string wideXqf(size_t n) {
  XqfWriter w;
  w.version = 11;
  std::string out = w.header();
  XqfWriter::Step start;
  w.appendRecord(out, start, true, false);
  for (size_t i = 0; i < n; ++i) w.appendRecord(out, XqfWriter::move(i % 2 ? "b2e2" : "h2e2"), false, i + 1 < n);
  return out;  // keys of 0: version 11 bytes are stored as they are
}

// Alternatives nested n deep: each line's second step has an alternative
// line, which holds the next level. Every move can be played: the lines go
// on with a horse of each side moving out and back, and each second step
// moves the other horse of its side.
std::string deepJson(size_t n) {
  auto item = [](const char* move, const std::string& sub) {
    return "{\"src\":\"" + std::string(move, 2) + "\",\"dst\":\"" + std::string(move + 2, 2) + "\"" +
           (sub.empty() ? "" : ",\"sub\":[\"" + sub + "\"]") + "}";
  };
  const char* const path[4] = {"h9g7", "h0g2", "g7h9", "g2h0"};
  std::string subs;
  for (size_t i = 0; i < n; ++i) {
    subs += (i ? "," : "") + std::string("\"") + std::to_string(i) + "\":[" + item(path[i % 4], "");
    if (i + 1 < n) subs += "," + item(i % 2 == 0 ? "b0c2" : "b9c7", std::to_string(i + 1));
    subs += "]";
  }
  return "{\"SubTitle\":\"deep\",\"fen\":\"\",\"move\":{\"movelist\":[" + item("h2e2", "") + "," + item("b9c7", "0") +
         "],\"submovelist\":{" + subs + "}}}";
}

// n comments, then n variations, all before the first move of a line: each
// variation belongs to the move before the comments. On the main line, and
// inside a variation.
std::string commentsThenVariations(size_t n) {
  std::string text;
  for (size_t i = 0; i < n; ++i) text += "{c}\n";
  for (size_t i = 0; i < n; ++i) text += "(1. 炮八平五)\n";
  return text;
}

std::string leadingVariationsPgn(size_t n) {
  return std::string(kTags) + commentsThenVariations(n) + "1. 炮二平五 马８进７ *\n";
}

std::string leadingVariationsInsidePgn(size_t n) {
  return std::string(kTags) + "1. 炮二平五\n(\n" + commentsThenVariations(n) + "1. 兵七进一)\n1. ... 马８进７ *\n";
}

// n alternatives to black's first move, each holding a variation of its own
// one move further on.
std::string nestedSiblingsPgn(size_t n) {
  std::string text = std::string(kTags) + "1. 炮二平五 马８进７\n";
  for (size_t i = 0; i < n; ++i) text += "(1. ... 马２进３ 2. 马二进三 (2. 马八进七))\n";
  return text + "2. 马二进三 *\n";
}

// One comment of n ASCII braces on the first move, the text the JSON reader
// takes; the PGN writer writes each brace as a full-width one.
std::string bracesJson(size_t n) {
  std::string braces;
  for (size_t i = 0; i < n; ++i) braces += i % 2 ? '}' : '{';
  return "{\"SubTitle\":\"\",\"fen\":\"\",\"move\":{\"movelist\":[{\"src\":\"h2\",\"dst\":\"e2\",\"comment\":\"" +
         braces + "\"}],\"submovelist\":{}}}";
}

// Reads the file and converts it to chessbook JSON as the game does when
// a file is handed over (a copy into a JSON record, then its text).
template <typename Reader>
void readAndConvert(benchmark::State& state, const std::string& path) {
  silence();
  size_t bytes = 0;
  for (auto _ : state) {
    Reader reader;
    if (!reader.load(path)) {
      state.SkipWithError(reader.getError().c_str());
      return;
    }
    XQJsonFile json;
    json.copyFrom(&reader);
    bytes = json.save().size();
    benchmark::DoNotOptimize(bytes);
  }
  state.counters["json_MB"] = static_cast<double>(bytes) / (1 << 20);
  state.counters["file_MB"] = static_cast<double>(std::filesystem::file_size(path)) / (1 << 20);
}

void BM_PgnSiblings(benchmark::State& state) {
  readAndConvert<XQPgnFile>(state, fileFor("siblings.pgn", static_cast<size_t>(state.range(0)), siblingsPgn));
}

void BM_PgnComments(benchmark::State& state) {
  readAndConvert<XQPgnFile>(state, fileFor("comments.pgn", static_cast<size_t>(state.range(0)), commentsPgn));
}

void BM_PgnLeadingVariations(benchmark::State& state) {
  readAndConvert<XQPgnFile>(state, fileFor("leading.pgn", static_cast<size_t>(state.range(0)), leadingVariationsPgn));
}

void BM_PgnLeadingVariationsInside(benchmark::State& state) {
  readAndConvert<XQPgnFile>(
      state, fileFor("leading-inside.pgn", static_cast<size_t>(state.range(0)), leadingVariationsInsidePgn));
}

void BM_PgnNestedSiblings(benchmark::State& state) {
  readAndConvert<XQPgnFile>(state, fileFor("nested.pgn", static_cast<size_t>(state.range(0)), nestedSiblingsPgn));
}

// A JSON chessbook written as PGN, as the tool converts it.
void BM_PgnFromBracesJson(benchmark::State& state) {
  silence();
  const std::string text = bracesJson(static_cast<size_t>(state.range(0)));
  size_t bytes = 0;
  for (auto _ : state) {
    XQJsonFile record;
    if (!record.load(text)) {
      state.SkipWithError(record.getError().c_str());
      return;
    }
    bytes = XQPgnFile::textOf(record).size();
    if (bytes == 0) {
      state.SkipWithError("the PGN text was not written");
      return;
    }
  }
  state.counters["pgn_MB"] = static_cast<double>(bytes) / (1 << 20);
}

void BM_XqfWide(benchmark::State& state) {
  readAndConvert<XQFFile>(state, fileFor("wide.xqf", static_cast<size_t>(state.range(0)), wideXqf));
}

void BM_JsonDeep(benchmark::State& state) {
  silence();
  const std::string text = deepJson(static_cast<size_t>(state.range(0)));
  for (auto _ : state) {
    XQJsonFile record;
    if (!record.load(text) || record.cutAtMove() != 0) {
      state.SkipWithError(record.getError().empty() ? record.cutReason().c_str() : record.getError().c_str());
      return;
    }
    benchmark::DoNotOptimize(record.save().size());
  }
}

#define SIZES ->Arg(50000)->Arg(100000)->Arg(200000)->Unit(benchmark::kMillisecond)
BENCHMARK(BM_PgnSiblings) SIZES;
BENCHMARK(BM_PgnComments) SIZES;
BENCHMARK(BM_XqfWide) SIZES;
// The largest size of each shape comes near the 8 MB the readers read (and,
// for the braces, the writer writes).
BENCHMARK(BM_PgnLeadingVariations)->Arg(90000)->Arg(180000)->Arg(360000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PgnLeadingVariationsInside)->Arg(90000)->Arg(180000)->Arg(360000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PgnNestedSiblings)->Arg(35000)->Arg(70000)->Arg(140000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PgnFromBracesJson)->Arg(1000000)->Arg(2000000)->Arg(4000000)->Unit(benchmark::kMillisecond);
// The deep text is longer a level than the others are a step: 100,000
// levels come near the reader's limit.
BENCHMARK(BM_JsonDeep)->Arg(25000)->Arg(50000)->Arg(100000)->Unit(benchmark::kMillisecond);

// An 8 MB XQF file of the shape that holds the most steps (4-byte records,
// all alternatives of one move), converted by the chessbook tool in a
// process of its own; peak_MB is that process's peak resident memory. To
// JSON it is written; to PGN it is refused (its text would pass the limit
// the reader reads), and the refusal must cost no more than the writing.
long convertPeakKb(benchmark::State& state, const std::string& out, int expectedStatus) {
  const size_t steps = (XQFFile::MAX_FILE_BYTES - XQFFile::HEADER_BYTES) / 4 - 1;
  const std::string in = fileFor("big.xqf", steps, wideXqf);
  long peakKb = 0;
  for (auto _ : state) {
    const pid_t child = fork();
    if (child == 0) {
      execl(CHESSBOOK_TOOL, CHESSBOOK_TOOL, "convert", in.c_str(), out.c_str(), static_cast<char*>(nullptr));
      _exit(127);
    }
    int status = 0;
    struct rusage usage {};
    if (child < 0 || wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) ||
        WEXITSTATUS(status) != expectedStatus) {
      state.SkipWithError("the chessbook tool did not end as expected");
      return 0;
    }
    peakKb = usage.ru_maxrss;
  }
  state.counters["steps"] = static_cast<double>(steps);
  state.counters["peak_MB"] = static_cast<double>(peakKb) / 1024;
  return peakKb;
}

void BM_XqfToJsonPeak(benchmark::State& state) { convertPeakKb(state, dir().path() + "big.json", 0); }
BENCHMARK(BM_XqfToJsonPeak)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_XqfToPgnPeak(benchmark::State& state) { convertPeakKb(state, dir().path() + "big.pgn", 1); }
BENCHMARK(BM_XqfToPgnPeak)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
