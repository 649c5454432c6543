#pragma once

#include "platform/Scene.h"

// The first scene: it installs the deciphering file access before anything
// reads an asset, then shows the background and the welcome layer, which
// brings the services up and hands over to the main menu.
class WelcomeScene : public platform::Scene {
 public:
  static WelcomeScene* create();
  ~WelcomeScene() override = default;
  using Scene::init;
  bool init() override;
};
