/*
 * Steps for swapping a table's scene for a new one, guarded by a flag the caller owns.
 */
#include "scenes/match/TableRestart.h"

#include "platform/Director.h"
#include "platform/Log.h"
#include "platform/RefPtr.h"
#include "ui/UIScene.h"

bool TableRestart::clear(UIScene* scene, bool* restarting) {
  if (*restarting) return false;
  *restarting = true;
  scene->stopAllActions();
  scene->removeAllChildren();
  return true;
}

void TableRestart::replaceWith(UIScene* next, const char* failure) {
  if (next == nullptr) {
    platform::Log::write("%s", failure);
    platform::Director::getInstance().popToRootScene();
    return;
  }
  platform::Director::getInstance().replaceScene(next);
}

void TableRestart::nextFrame(UIScene* scene, std::function<void()> restart) {
  // The reference keeps the scene alive until the task runs; a scene that has left the stage by
  // then is not restarted.
  platform::RefPtr<UIScene> self(scene);
  platform::Director::getInstance().getScheduler().postToMainThread([self, restart]() {
    if (self->isRunning()) restart();
  });
}
