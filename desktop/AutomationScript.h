#pragma once

#include <string>
#include <vector>

#include "platform/Point.h"

// A script for driving the host without a person, read from a small text
// format, one command a line ('#' starts a comment; points are design
// coordinates, the game's own, origin at the lower left):
//
//   wait SECONDS            let time pass (frames of the fixed step)
//   frames N                let N frames pass
//   tap X Y                 press and release (two frames)
//   drag X1 Y1 X2 Y2 [N]    press, N moves (default 5), release
//   key back|enter|menu     press and release a key
//   type TEXT               type the rest of the line
//   backspace [N]           delete N characters (default 1)
//   screenshot FILE SCENE   write the window as PNG after the current frame;
//                           SCENE is the scene it must show (the running
//                           scene's name or class), else the script fails
//   resize W H              resize the window (window points)
//   minimize | restore      send the application to the background and back
//   close                   close the window (the application exits)
//   ad video|rewarded       show an advertisement card at once
//
// The script unrolls into frames: each frame carries the input sent before
// it runs and the screenshots taken after it is drawn.
class AutomationScript {
 public:
  struct Action {
    enum class Kind {
      TouchDown,
      TouchMove,
      TouchUp,
      KeyDown,
      KeyUp,
      Text,
      Backspace,
      Resize,
      Minimize,
      Restore,
      Close,
      Ad
    };
    Kind kind;
    platform::Point point;  // touches; resize: width, height
    std::string text;       // key name, typed text
  };
  struct Screenshot {
    std::string file;
    std::string scene;
    bool operator==(const Screenshot& other) const { return file == other.file && scene == other.scene; }
  };
  struct Frame {
    std::vector<Action> input;
    std::vector<Screenshot> screenshots;
  };

  // False with "line N: message" in `error`; frameStep is the seconds one
  // frame advances, for wait.
  bool parse(const std::string& source, float frameStep, std::string& error);
  bool load(const std::string& path, float frameStep, std::string& error);

  const std::vector<Frame>& frames() const { return _frames; }

 private:
  bool parseLine(const std::string& line, float frameStep, std::string& error);
  Frame& newFrame();
  Frame& lastFrame();

  std::vector<Frame> _frames;
};
