#pragma once

#include "platform/HostApplication.h"
#include "tools/match-gallery/MatchGalleryRoot.h"

// The desktop host's application for the gallery: the game's launch
// settings, then the gallery's root with the chosen table over it.
class MatchGalleryApplication : public HostApplication {
 public:
  explicit MatchGalleryApplication(MatchGalleryRoot::Options options) : _options(std::move(options)) {}
  bool applicationDidFinishLaunching() override;
  void applicationDidEnterBackground() override;
  void applicationWillEnterForeground() override;
  void applicationOpenFile(const std::string& path) override;

 private:
  MatchGalleryRoot::Options _options;
};
