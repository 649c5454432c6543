#include "scenes/match/LevelMenu.h"

#include <string>
#include <vector>

#include "platform/Director.h"
#include "platform/RefPtr.h"
#include "scenes/match/MenuLook.h"

LevelMenu* LevelMenu::create(int level) { return platform::createAndInit<LevelMenu>(level); }

bool LevelMenu::init(int level) {
  if (!PopupBox::init()) return false;
  std::vector<std::string> titles, descriptions;
  for (int i = 0; i < LEVELS; ++i) { titles.push_back(MenuLook::localized("level_" + std::to_string(i))); }
  if (!MenuLook::buildLevelMenu(this, "LevelMenuString", titles, descriptions, level,
                                [this](int chosen) { choose(chosen); })) {
    return false;
  }
  return MenuLook::addCloseButton(innerBox, [this] { closeBySelfRemoval(); }) != nullptr;
}

bool LevelMenu::onTouchBegan(const platform::Touch& touch) {
  if (!isClosing() && !getInnerBoundingBox().containsPoint(convertToNodeSpace(touch.location))) closeBySelfRemoval();
  return true;
}

// The event waits for a later frame, so the scene hears it after the tap's
// handlers are done. One choice per menu: taps while it is on its way
// change nothing.
void LevelMenu::choose(int level) {
  if (!beginClosing()) return;
  platform::RefPtr<LevelMenu> self(this);
  platform::Director::getInstance().getScheduler().postToMainThread([self, level] {
    MenuLook::dispatchLevel(level);
    self->removeFromParent();
  });
}
