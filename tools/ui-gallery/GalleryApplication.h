#pragma once

#include <string>

#include "platform/HostApplication.h"

// The desktop host's application for the gallery: the game's launch
// settings and one GalleryScene showing the named popup.
class GalleryApplication : public HostApplication {
 public:
  explicit GalleryApplication(std::string popup) : _popup(std::move(popup)) {}
  bool applicationDidFinishLaunching() override;
  void applicationDidEnterBackground() override;
  void applicationWillEnterForeground() override;
  void applicationOpenFile(const std::string& path) override;

 private:
  std::string _popup;
};
