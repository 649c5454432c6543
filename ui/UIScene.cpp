/*
 * Creates a background and an interface layer under one scale and forwards child handling to them.
 * init must succeed before the forwarding and converting methods are used, and they need their
 * layers still in place, since they use the pointers unchecked. Removing a layer through the scene
 * clears its pointer, while uiScale stays and keeps serving popups and getBGSize.
 */
#include "ui/UIScene.h"

#include <algorithm>

#include "platform/Director.h"
#include "platform/Log.h"

using platform::Director;
using platform::Layer;
using platform::Node;
using platform::Point;
using platform::Size;

bool UIScene::init() {
  if (!Scene::init()) return false;
  const Size visible = getVisibleSize();
  const Point origin = getVisibleOrigin();
  const Size design = getDesignSize();
  // The smaller ratio keeps the whole design area visible: 1440 x 1920 gives min(1.33, 1) = 1,
  // which leaves 360 spare in width and puts the interface layer 180 to the right of the
  // background layer.
  const float scale = std::min(visible.width / design.width, visible.height / design.height);
  platform::Log::write("origin(%f,%f) vsize(%f,%f) dsize(%f,%f) scale(%f)", origin.x, origin.y, visible.width,
                       visible.height, design.width, design.height, scale);

  bgLayer = Layer::create();
  bgLayer->setScale(scale);
  bgLayer->setAnchorPoint(Point(0, 0));
  bgLayer->setPosition(origin);
  // Both layers have z 0, so the order of adding them is what draws the interface above the
  // background.
  addChild(bgLayer, 0);

  uiLayer = Layer::create();
  addChild(uiLayer, 0);
  uiLayer->setScale(scale);
  uiLayer->setAnchorPoint(Point(0, 0));
  uiLayer->setPosition(origin.x + (visible.width - design.width * scale) / 2,
                       origin.y + (visible.height - design.height * scale) / 2);
  // Until this point uiScale is 1, so getBGSize and addPopupChild give scaled results only after
  // init.
  uiScale = scale;
  return true;
}

void UIScene::removeChild(Node* child, bool cleanup) {
  // Compared and cleared before the base call, which may release the child.
  if (child == uiLayer) uiLayer = nullptr;
  if (child == bgLayer) bgLayer = nullptr;
  Scene::removeChild(child, cleanup);
}

void UIScene::removeAllChildren(bool cleanup) {
  uiLayer = nullptr;
  bgLayer = nullptr;
  Scene::removeAllChildren(cleanup);
}

void UIScene::addUIChild(Node* node) { uiLayer->addChild(node); }
void UIScene::addUIChild(Node* node, int z) { uiLayer->addChild(node, z); }
void UIScene::addUIChild(Node* node, int z, int tag) { uiLayer->addChild(node, z, tag); }
void UIScene::addUIChild(Node* node, int z, const std::string& name) { uiLayer->addChild(node, z, name); }
void UIScene::removeUIChild(Node* node) { uiLayer->removeChild(node, true); }
void UIScene::removeUIChildByTag(int tag, bool cleanup) { uiLayer->removeChildByTag(tag, cleanup); }
void UIScene::removeUIChildByName(const std::string& name, bool cleanup) { uiLayer->removeChildByName(name, cleanup); }

void UIScene::addBGChild(Node* node) { bgLayer->addChild(node); }
void UIScene::addBGChild(Node* node, int z) { bgLayer->addChild(node, z); }
void UIScene::addBGChild(Node* node, int z, int tag) { bgLayer->addChild(node, z, tag); }
void UIScene::addBGChild(Node* node, int z, const std::string& name) { bgLayer->addChild(node, z, name); }

void UIScene::addPopupChild(Node* node) {
  // For a PopupBox this scales the inner box alone, so its dimming layer still covers the screen.
  node->setScale(uiScale);
  addChild(node);
}

// Goes through world space because the layers differ in position: with 1440 x 1920 visible,
// background (180, 0) becomes interface (0, 0).
Point UIScene::convertFromBGToUI(const Point& point) {
  return uiLayer->convertToNodeSpace(bgLayer->convertToWorldSpace(point));
}

Point UIScene::convertFromUIToBG(const Point& point) {
  return bgLayer->convertToNodeSpace(uiLayer->convertToWorldSpace(point));
}

Size UIScene::getDesignSize() { return Size(1080, 1920); }
Point UIScene::getDesignOrigin() { return Point(0, 0); }

// Dividing by the scale undoes the layer's scaling: 540 x 1200 visible has scale 0.5 and gives
// 1080 x 2400.
Size UIScene::getBGSize() {
  const Size visible = getVisibleSize();
  return Size(visible.width / uiScale, visible.height / uiScale);
}

Point UIScene::getBGOrigin() { return Point(0, 0); }
Size UIScene::getVisibleSize() { return Director::getInstance().getVisibleSize(); }
Point UIScene::getVisibleOrigin() { return Director::getInstance().getVisibleOrigin(); }
float UIScene::getUIScale() { return uiScale; }
