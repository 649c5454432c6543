#pragma once

#include "platform/HostApplication.h"
#include "tools/beginner-gallery/BeginnerGalleryRoot.h"

// The desktop host's application for the gallery: the game's launch
// settings, then the gallery's root with the chosen table over it.
class BeginnerGalleryApplication : public HostApplication {
 public:
  explicit BeginnerGalleryApplication(BeginnerGalleryRoot::Options options) : _options(std::move(options)) {}
  bool applicationDidFinishLaunching() override;
  void applicationDidEnterBackground() override;
  void applicationWillEnterForeground() override;
  void applicationOpenFile(const std::string& path) override;

 private:
  BeginnerGalleryRoot::Options _options;
};
