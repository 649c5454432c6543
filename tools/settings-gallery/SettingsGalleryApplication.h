#pragma once

#include "platform/HostApplication.h"
#include "tools/settings-gallery/SettingsGalleryRoot.h"

// The desktop host's application for the gallery: the game's launch
// settings and services, then the gallery's root with the chosen screen.
class SettingsGalleryApplication : public HostApplication {
 public:
  explicit SettingsGalleryApplication(SettingsGalleryRoot::Options options) : _options(std::move(options)) {}
  bool applicationDidFinishLaunching() override;
  void applicationDidEnterBackground() override;
  void applicationWillEnterForeground() override;
  void applicationOpenFile(const std::string& path) override;

 private:
  SettingsGalleryRoot::Options _options;
};
