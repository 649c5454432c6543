// Every script shipped with the host and the galleries, played by the real
// program under a virtual X display with a data directory of its own: each
// must end cleanly, and each of its screenshots must show the scene the
// script names (the host fails the script otherwise), so a script cannot go
// stale unnoticed. The tour and the tutorial menu also play in windows of
// other shapes and after a resize: taps land through the same fit.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include "platform/Image.h"
#include "tests/desktop/VirtualDisplay.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;

struct ScriptRun {
  std::string script;  // relative to the source tree
  std::string size;    // "" for the program's own window, else WxH
  bool resizedFirst = false;
};

// gtest's name for a run when a case fails.
void PrintTo(const ScriptRun& run, std::ostream* out) {
  *out << run.script << (run.size.empty() ? "" : " at " + run.size) << (run.resizedFirst ? " after a resize" : "");
}

std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

std::vector<ScriptRun> shippedRuns() {
  std::vector<ScriptRun> runs;
  std::vector<std::string> scripts;
  for (const char* folder : {"desktop/scripts", "tools/beginner-gallery/scripts", "tools/match-gallery/scripts"}) {
    const fs::path dir = fs::path(XQ_SOURCE_DIR) / folder;
    if (!fs::is_directory(dir)) continue;
    for (const fs::directory_entry& entry : fs::directory_iterator(dir)) {
      if (entry.path().extension() == ".script")
        scripts.push_back(std::string(folder) + "/" + entry.path().filename().string());
    }
  }
  std::sort(scripts.begin(), scripts.end());
  for (const std::string& script : scripts) {
    runs.push_back({script, "", false});
    const std::string name = fs::path(script).stem().string();
    if (script.rfind("desktop/", 0) != 0 || (name != "tour" && name != "tutorial")) continue;
    runs.push_back({script, "800x600", false});
    runs.push_back({script, "1080x1920", false});
    runs.push_back({script, "", true});
  }
  return runs;
}

std::string runName(const ::testing::TestParamInfo<ScriptRun>& info) {
  std::string name = info.param.script;
  name = name.substr(0, name.size() - std::string(".script").size());
  if (!info.param.size.empty()) name += "_" + info.param.size;
  if (info.param.resizedFirst) name += "_resized";
  for (char& c : name) {
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  }
  return name;
}

// The program and its arguments, from the script's "# run: PROGRAM ARGS"
// line; paths in ARGS are the source tree's.
bool runLine(const std::string& source, std::string& program, std::string& args) {
  std::smatch match;
  if (!std::regex_search(source, match, std::regex("^# run: (\\S+)(.*)$", std::regex::multiline))) return false;
  program = match[1];
  args = match[2];
  return true;
}

std::string programPath(const std::string& program) {
  if (program == "xiangqi") return XQ_DESKTOP_EXE;
  return std::string(XQ_TOOLS_BIN_DIR) + "/" + program;
}

// The share of the game's 9:16 frame (letterboxed in the window) whose
// colour differs by more than a faint shade between two same-sized PNGs;
// -1 when they cannot be compared.
double changedShare(const std::string& a, const std::string& b) {
  auto load = [](const std::string& path) {
    const std::string bytes = readFile(path);
    return platform::Image::createWithImageData(std::vector<uint8_t>(bytes.begin(), bytes.end()));
  };
  platform::Image* first = load(a);
  platform::Image* second = load(b);
  double share = -1;
  if (first != nullptr && second != nullptr && first->getPixels().size() == second->getPixels().size()) {
    long count = 0;
    const std::vector<uint8_t>& p = first->getPixels();
    const std::vector<uint8_t>& q = second->getPixels();
    for (size_t i = 0; i + 3 < p.size(); i += 4) {
      count += std::abs(p[i] - q[i]) + std::abs(p[i + 1] - q[i + 1]) + std::abs(p[i + 2] - q[i + 2]) > 48;
    }
    const double height = std::min<double>(first->getHeight(), first->getWidth() * 16.0 / 9.0);
    share = static_cast<double>(count) / (height * height * 9.0 / 16.0);
  }
  if (first != nullptr) first->release();
  if (second != nullptr) second->release();
  return share;
}

class ShippedScriptsTest : public ::testing::TestWithParam<ScriptRun> {};

TEST_P(ShippedScriptsTest, PlaysToTheEndShowingTheScenesItNames) {
  VirtualDisplay display;
  if (display.name().empty()) GTEST_SKIP() << "Xvfb cannot be started";
  const ScriptRun& run = GetParam();
  const std::string source = readFile(std::string(XQ_SOURCE_DIR) + "/" + run.script);
  std::string program, args;
  ASSERT_TRUE(runLine(source, program, args)) << run.script << " has no \"# run:\" line";
  ASSERT_TRUE(fs::exists(programPath(program))) << programPath(program);
  TempDir dir;
  std::string script = std::string(XQ_SOURCE_DIR) + "/" + run.script;
  if (run.resizedFirst) script = dir.write("resized.script", "resize 760 1000\nframes 2\n" + source);
  const char* asan = std::getenv("ASAN_OPTIONS");
  const std::string command = "cd '" + std::string(XQ_SOURCE_DIR) + "' && ASAN_OPTIONS='" +
                              std::string(asan ? asan : "") + ":detect_leaks=0' DISPLAY=" + display.name() +
                              " SDL_AUDIODRIVER=dummy timeout 240 '" + programPath(program) + "' --data-dir '" +
                              dir.path() + "data' --output-dir '" + dir.path() + "shots' " +
                              (run.size.empty() ? "" : "--size " + run.size + " ") + "--script '" + script + "'" +
                              args + " >'" + dir.path() + "log.txt' 2>&1";
  const int status = std::system(command.c_str());
  const std::string log = readFile(dir.path() + "log.txt");
  ASSERT_TRUE(WIFEXITED(status)) << log;
  EXPECT_EQ(WEXITSTATUS(status), 0) << log;
  std::smatch match;
  const std::regex shot("^screenshot (\\S+)", std::regex::multiline);
  for (auto it = std::sregex_iterator(source.begin(), source.end(), shot); it != std::sregex_iterator(); ++it) {
    const std::string file = dir.path() + "shots/" + (*it)[1].str();
    EXPECT_TRUE(fs::exists(file) && fs::file_size(file) > 1000) << file << "\n" << log;
  }
  // The tour shows a move and the computer's reply: a piece has gone from
  // each picture to the next (about 1.5% of the frame; a clock's digits
  // alone change a tenth of a percent).
  if (run.script != "desktop/scripts/tour.script") return;
  const std::string shots = dir.path() + "shots/";
  EXPECT_GT(changedShare(shots + "03-game.png", shots + "04-move.png"), 0.006) << log;
  EXPECT_GT(changedShare(shots + "04-move.png", shots + "05-reply.png"), 0.006) << log;
}

INSTANTIATE_TEST_SUITE_P(Shipped, ShippedScriptsTest, ::testing::ValuesIn(shippedRuns()), runName);

}  // namespace
