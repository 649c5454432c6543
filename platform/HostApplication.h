#pragma once

#include <string>

// What the desktop host drives, as a phone's host drives the game's
// application delegate: launch, the trips to the background and back, and
// a chessbook file handed to the application. Main thread.
class HostApplication {
 public:
  // The drawing surface the application asks for before the window is made.
  struct GLContextAttrs {
    int redBits = 8;
    int greenBits = 8;
    int blueBits = 8;
    int alphaBits = 8;
    int depthBits = 24;
    int stencilBits = 8;
    int multisamplingCount = 0;
  };

  virtual ~HostApplication() = default;

  // Asked once, before the window opens; what is not set keeps its default.
  virtual void initGLContextAttrs(GLContextAttrs& attrs) { (void)attrs; }

  // The window and the platform are ready; false ends the host.
  virtual bool applicationDidFinishLaunching() = 0;
  virtual void applicationDidEnterBackground() = 0;
  virtual void applicationWillEnterForeground() = 0;
  // A file opened with the application (the command line's chessbook).
  virtual void applicationOpenFile(const std::string& path) = 0;
};
