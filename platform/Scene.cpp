/*
 * Builds a root node whose size is read from the director once, at init.
 */
#include "platform/Scene.h"

#include "platform/Director.h"

namespace platform {

Scene* Scene::create() { return createAndInit<Scene>(); }

bool Scene::init() {
  if (!Node::init()) return false;
  setContentSize(Director::getInstance().getWinSize());
  return true;
}

}  // namespace platform
