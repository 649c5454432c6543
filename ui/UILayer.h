#pragma once

#include "platform/Layer.h"

// The base of the layers that stand alone in a scene (the welcome and main
// menu layers): the design area scaled to fit the visible area and centred
// in it, like the interface layer of UIScene. Only subclasses are made, each
// by its own factory.
class UILayer : public platform::Layer {
 public:
  bool init() override;
  virtual platform::Size getDesignSize();
  virtual platform::Point getDesignOrigin();

 protected:
  UILayer() = default;
};
