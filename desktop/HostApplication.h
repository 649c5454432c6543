#pragma once

#include <string>

// What the desktop host drives, as a phone's host drives the game's
// application delegate: launch, the trips to the background and back, and
// a chessbook file handed to the application. Main thread.
class HostApplication {
 public:
  // The custom event the host dispatches (no payload) when the window has
  // changed shape, after the director's frame size follows it, so screens
  // can lay themselves out again for the new visible area.
  static constexpr const char* FRAME_SIZE_CHANGED = "FRAME_SIZE_CHANGED";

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
