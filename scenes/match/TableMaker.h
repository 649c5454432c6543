#pragma once

#include <functional>
#include <new>

// Makes a scene of the game tables, lessons or missions: it is set up by
// `init` (which also hands it its maker of the computer player),
// autoreleased when that succeeds, and deleted when it fails.
class TableMaker {
 public:
  template <typename Scene>
  static Scene* make(const std::function<bool(Scene*)>& init) {
    Scene* scene = new (std::nothrow) Scene();
    if (scene == nullptr) return nullptr;
    if (!init(scene)) {
      delete scene;
      return nullptr;
    }
    scene->autorelease();
    return scene;
  }
};
