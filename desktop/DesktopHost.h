#pragma once

#include <memory>
#include <string>

#include "desktop/AutomationScript.h"
#include "desktop/CloseRequest.h"
#include "desktop/HostOptions.h"
#include "platform/Size.h"

class HostApplication;
class QuietLog;
union SDL_Event;

// The desktop host program: sets the platform up from the user's
// environment (language, writable directory, assets), opens the window,
// installs the SDL audio engine and the host stand-ins, launches the
// application and runs the frame loop, paced to the frame interval for a
// person or with a fixed step for automation (--frames, --script).
class DesktopHost {
 public:
  DesktopHost(HostOptions options, std::string executablePath);
  ~DesktopHost();
  DesktopHost(const DesktopHost&) = delete;
  DesktopHost& operator=(const DesktopHost&) = delete;

  // The process's exit code: 0 after a normal end, 1 when the window or the
  // application cannot start, 2 for a bad script, 3 when a screenshot
  // cannot be written, 4 when a script's screenshot shows another scene
  // than the one it names.
  int run(HostApplication& application);

 private:
  struct Parts;

  void configurePlatform();
  bool loadScript();
  void playInput(const AutomationScript::Frame& frame);
  // 0, or the exit code of the first fault: 3 (not written), 4 (not the
  // scene the script names).
  int takeScreenshots(const AutomationScript::Frame& frame);
  std::string outputPath(const std::string& path) const;
  // True when the event went to the advertisement card.
  bool routeToAdCard(const SDL_Event& event);
  void logSceneChange();
  void announceFrameSize();
  // A close request (the window, the script, the end of automation) leaves
  // through the main menu before the application ends.
  void requestClose();
  void stepTowardsClose();
  void pace(double frameStart);

  HostOptions _options;
  std::string _executablePath;
  std::unique_ptr<Parts> _parts;
  AutomationScript _script;
  CloseRequest _close;
  std::unique_ptr<QuietLog> _quiet;
  const void* _loggedScene = nullptr;
  platform::Size _announcedSize;
};
