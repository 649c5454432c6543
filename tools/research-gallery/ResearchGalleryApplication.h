#pragma once

#include <string>
#include <vector>

#include "platform/HostApplication.h"

// The desktop host's application for the research gallery: one scene of
// the research mode, brought into the named state by a short script of
// timed steps once it is on the screen.
class ResearchGalleryApplication : public HostApplication {
 public:
  static const std::vector<std::string>& showNames();

  explicit ResearchGalleryApplication(std::string show) : _show(std::move(show)) {}
  bool applicationDidFinishLaunching() override;
  void applicationDidEnterBackground() override;
  void applicationWillEnterForeground() override;
  void applicationOpenFile(const std::string& path) override;

 private:
  std::string _show;
};
