#pragma once

#include <string>

#include "ui/UIScene.h"

// The about screen over the settings: the splash emblem and name, the
// contact address and the application's version. It leaves the banner
// alone.
class AboutScene : public UIScene {
 public:
  static constexpr float TEXT_SIZE = 48;
  static constexpr const char* CONTACT_NAME = "contact";
  static constexpr const char* VERSION_NAME = "version";

  static AboutScene* create();
  ~AboutScene() override = default;
  using UIScene::init;
  bool init() override;

  // "v" and the version the host reports, "v1.0.0" when it reports none.
  static std::string versionLine(const std::string& version);
};
