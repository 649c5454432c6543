#pragma once

#include <string>

#include "platform/HostApplication.h"

// The application as the host sees it: it answers the launch, the trips to
// the background and back, the request for the drawing surface and files
// handed over by the system. Made only by the start hook. Main thread.
class AppDelegate : public HostApplication {
 public:
  // The design area every screen is laid out on.
  static constexpr float DESIGN_WIDTH = 1080;
  static constexpr float DESIGN_HEIGHT = 1920;
  static constexpr float FRAME_INTERVAL = 1.0f / 30;

  AppDelegate() = default;
  // Ends the audio engine.
  ~AppDelegate() override;
  AppDelegate(const AppDelegate&) = delete;
  AppDelegate& operator=(const AppDelegate&) = delete;

  // Frame statistics off, 1/30 s a frame, the 1080 x 1920 design area
  // filling the screen (what overflows is cut off), then the welcome scene.
  bool applicationDidFinishLaunching() override;
  // Frame loop stopped, advertisements paused, "EV_SUSPEND", music paused.
  void applicationDidEnterBackground() override;
  // Frame loop started, advertisements resumed, "EV_RESUME", music resumed.
  void applicationWillEnterForeground() override;
  void initGLContextAttrs(GLContextAttrs& attrs) override;
  // The host's thread may call it: the path goes to PlatformUtils.
  void applicationOpenFile(const std::string& path) override;
};
