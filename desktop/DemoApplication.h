#pragma once

#include "desktop/HostApplication.h"

// The application the desktop host runs until the game's own application
// delegate exists: the delegate's launch settings (a 1080 x 1920 design
// area, a frame interval of 1/30 s) and the placeholder start screen. The
// background stops the frame loop and pauses the music, the foreground
// undoes both, as the game's delegate will.
class DemoApplication : public HostApplication {
 public:
  bool applicationDidFinishLaunching() override;
  void applicationDidEnterBackground() override;
  void applicationWillEnterForeground() override;
  void applicationOpenFile(const std::string& path) override;
};
