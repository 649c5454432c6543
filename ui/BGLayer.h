#pragma once

#include "platform/Layer.h"

// The full-screen background picture behind everything of a scene: the
// paper picture centred in the visible area, unscaled. Scenes add it to
// themselves with z order -1.
class BGLayer : public platform::Layer {
 public:
  static BGLayer* create();
  bool init() override;
};
