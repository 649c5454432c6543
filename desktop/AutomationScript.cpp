/*
 * Unrolls a script into a list of frames before it is run. load reads the file and passes it to
 * parse, which trims each line, cuts comments and gives the rest to parseLine. That appends one
 * frame for each input action, empty frames for waiting, and hangs screenshots on the last frame.
 * The first bad line empties the list, so a failed script leaves no frames behind.
 */
#include "desktop/AutomationScript.h"

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace {

using Kind = AutomationScript::Action::Kind;

// The whole word must be a number: "12x" fails at the x. An empty word needs its own test, because
// strtof stops at once on the closing zero and would look successful. Infinity and NaN are
// refused; `out` is written even on failure.
bool toNumber(const std::string& word, float& out) {
  char* end = nullptr;
  out = std::strtof(word.c_str(), &end);
  return !word.empty() && *end == '\0' && std::isfinite(out);
}

// Goes through float, which holds whole numbers exactly up to 16777216, far above the limits used
// here. So "5.0" counts as 5 and "5.5" is refused.
bool toCount(const std::string& word, int low, int high, int& out) {
  float value = 0;
  if (!toNumber(word, value) || value != std::floor(value) || value < low || value > high) return false;
  out = static_cast<int>(value);
  return true;
}

// The carriage return is stripped too, so files with Windows line ends read the same.
std::string trimmed(const std::string& text) {
  const size_t first = text.find_first_not_of(" \t\r");
  if (first == std::string::npos) return "";
  const size_t last = text.find_last_not_of(" \t\r");
  return text.substr(first, last - first + 1);
}

std::vector<std::string> words(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> out;
  for (std::string word; in >> word;) out.push_back(word);
  return out;
}

}  // namespace

AutomationScript::Frame& AutomationScript::newFrame() {
  _frames.emplace_back();
  return _frames.back();
}

// A screenshot before any other command gets an empty frame to hang on.
AutomationScript::Frame& AutomationScript::lastFrame() { return _frames.empty() ? newFrame() : _frames.back(); }

bool AutomationScript::load(const std::string& path, float frameStep, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "cannot read " + path;
    return false;
  }
  std::ostringstream content;
  content << in.rdbuf();
  return parse(content.str(), frameStep, error);
}

bool AutomationScript::parse(const std::string& source, float frameStep, std::string& error) {
  _frames.clear();
  std::istringstream lines(source);
  std::string line;
  for (int number = 1; std::getline(lines, line); ++number) {
    std::string body = trimmed(line);
    // A typed text may hold '#'; any other line ends at it.
    if (body.compare(0, 5, "type ") != 0) body = trimmed(body.substr(0, body.find('#')));
    if (body.empty()) continue;
    std::string message;
    if (!parseLine(body, frameStep, message)) {
      error = "line " + std::to_string(number) + ": " + message;
      _frames.clear();
      return false;
    }
  }
  return true;
}

// The line must not be empty or blank, since w[0] is read at once; parse skips such lines.
bool AutomationScript::parseLine(const std::string& line, float frameStep, std::string& error) {
  const std::vector<std::string> w = words(line);
  const std::string& command = w[0];
  const size_t args = w.size() - 1;
  auto fail = [&](const std::string& message) {
    error = message;
    return false;
  };
  auto input = [&](Kind kind, platform::Point point = {}, std::string text = {}) {
    newFrame().input.push_back(Action{kind, point, std::move(text)});
  };
  // Reads w[1] to w[n], so callers test the argument count first.
  auto points = [&](size_t n, std::vector<float>& out) {
    out.assign(n, 0);
    for (size_t i = 0; i < n; ++i) {
      if (!toNumber(w[i + 1], out[i])) return false;
    }
    return true;
  };

  std::vector<float> v;
  if (command == "wait" || command == "frames") {
    float amount = 0;
    if (args != 1 || !toNumber(w[1], amount) || amount < 0) return fail(command + " wants one number");
    // A started frame counts as a whole one: 0.1 s at a step of 0.04 s is 2.5, so 3 frames. The
    // small amount taken off keeps a quotient that rounding left barely above a whole number from
    // costing one more.
    const double frames = command == "wait" ? std::ceil(amount / frameStep - 1e-6) : amount;
    // The upper limit bounds the memory the unrolled frames take. The test for a whole number
    // matters for "frames", as ceil has already rounded "wait".
    if (frames > 1e6 || frames != std::floor(frames)) return fail(command + ": too long or not whole");
    for (int i = 0; i < static_cast<int>(frames); ++i) newFrame();
  } else if (command == "tap") {
    if (args != 2 || !points(2, v)) return fail("tap wants X Y");
    input(Kind::TouchDown, platform::Point(v[0], v[1]));
    input(Kind::TouchUp, platform::Point(v[0], v[1]));
  } else if (command == "drag") {
    int moves = 5;
    if ((args != 4 && args != 5) || !points(4, v)) return fail("drag wants X1 Y1 X2 Y2 [MOVES]");
    if (args == 5 && !toCount(w[5], 1, 1000, moves)) return fail("drag: MOVES is a number from 1 to 1000");
    const platform::Point from(v[0], v[1]), to(v[2], v[3]);
    input(Kind::TouchDown, from);
    for (int i = 1; i <= moves; ++i) {
      // t runs from 1/moves to 1, so the last move is at the end point. With 5 moves from x 0 to
      // 100 they fall at 20, 40, 60, 80 and 100; press and release make it 7 frames.
      const float t = static_cast<float>(i) / static_cast<float>(moves);
      input(Kind::TouchMove, platform::Point(from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t));
    }
    input(Kind::TouchUp, to);
  } else if (command == "key") {
    if (args != 1 || (w[1] != "back" && w[1] != "enter" && w[1] != "menu"))
      return fail("key wants back, enter or menu");
    input(Kind::KeyDown, {}, w[1]);
    input(Kind::KeyUp, {}, w[1]);
  } else if (command == "type") {
    if (args == 0) return fail("type wants a text");
    // Taken from the line and not from the split words, so spaces inside the text survive.
    input(Kind::Text, {}, trimmed(line.substr(4)));
  } else if (command == "backspace") {
    int times = 1;
    if (args > 1 || (args == 1 && !toCount(w[1], 1, 1000, times))) return fail("backspace wants a count");
    for (int i = 0; i < times; ++i) input(Kind::Backspace);
  } else if (command == "screenshot") {
    if (args != 2) return fail("screenshot wants a file name and the scene it shows");
    // Adds no frame: after a tap, the picture is taken of the frame that holds the release.
    lastFrame().screenshots.push_back(Screenshot{w[1], w[2]});
  } else if (command == "resize") {
    int width = 0, height = 0;
    if (args != 2 || !toCount(w[1], 64, 8192, width) || !toCount(w[2], 64, 8192, height)) {
      return fail("resize wants W H (64 to 8192)");
    }
    input(Kind::Resize, platform::Point(static_cast<float>(width), static_cast<float>(height)));
  } else if (command == "ad") {
    if (args != 1 || (w[1] != "video" && w[1] != "rewarded")) return fail("ad wants video or rewarded");
    input(Kind::Ad, {}, w[1]);
  } else if (command == "minimize" || command == "restore" || command == "close") {
    if (args != 0) return fail(command + " takes nothing");
    input(command == "minimize" ? Kind::Minimize : command == "restore" ? Kind::Restore : Kind::Close);
  } else {
    return fail("unknown command \"" + command + "\"");
  }
  return true;
}
