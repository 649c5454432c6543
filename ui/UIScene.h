#pragma once

#include <string>

#include "platform/Layer.h"
#include "platform/Scene.h"

// The base of the game's full-screen scenes. Everything is laid out on one
// 1080 x 1920 design area that must fit any screen: both layers share one
// scale s (the smaller of the visible-to-design ratios), the background
// layer starts at the visible origin so its content can reach into the bands
// beside the design area, and the interface layer holds the design area
// centred in the visible area. Popups go to the scene itself, above both,
// with their box scaled by s. The layout is fixed when the scene is
// initialized and does not follow later changes of the visible area.
class UIScene : public platform::Scene {
 public:
  ~UIScene() override = default;
  bool init() override;
  // The layers are forgotten as they leave, so a scene cleared for a restart
  // holds no pointer to a released layer.
  void removeChild(platform::Node* child, bool cleanup = true) override;
  void removeAllChildren(bool cleanup = true) override;

  virtual void addUIChild(platform::Node* node);
  virtual void addUIChild(platform::Node* node, int z);
  virtual void addUIChild(platform::Node* node, int z, int tag);
  virtual void addUIChild(platform::Node* node, int z, const std::string& name);
  virtual void removeUIChild(platform::Node* node);
  virtual void removeUIChildByTag(int tag, bool cleanup);
  virtual void removeUIChildByName(const std::string& name, bool cleanup);
  virtual void addBGChild(platform::Node* node);
  virtual void addBGChild(platform::Node* node, int z);
  virtual void addBGChild(platform::Node* node, int z, int tag);
  virtual void addBGChild(platform::Node* node, int z, const std::string& name);
  // Scales the node by the UI scale and adds it to the scene, above both
  // layers; the node keeps its position.
  virtual void addPopupChild(platform::Node* node);
  virtual platform::Point convertFromBGToUI(const platform::Point& point);
  virtual platform::Point convertFromUIToBG(const platform::Point& point);
  virtual platform::Size getDesignSize();
  virtual platform::Point getDesignOrigin();
  // The whole screen in the background layer's units.
  virtual platform::Size getBGSize();
  virtual platform::Point getBGOrigin();
  virtual platform::Size getVisibleSize();
  virtual platform::Point getVisibleOrigin();
  virtual float getUIScale();

  platform::Layer* getUILayer() const { return uiLayer; }
  platform::Layer* getBGLayer() const { return bgLayer; }

 protected:
  float uiScale = 1;
  platform::Layer* uiLayer = nullptr;  // child of the scene, or null once removed
  platform::Layer* bgLayer = nullptr;  // child of the scene, or null once removed
};
