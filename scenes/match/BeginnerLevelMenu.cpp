#include "scenes/match/BeginnerLevelMenu.h"

#include <string>
#include <vector>

#include "platform/Director.h"
#include "platform/RefPtr.h"
#include "scenes/match/MenuLook.h"

BeginnerLevelMenu* BeginnerLevelMenu::create(int level) { return platform::createAndInit<BeginnerLevelMenu>(level); }

bool BeginnerLevelMenu::init(int level) {
  if (!PopupBox::init()) return false;
  std::vector<std::string> titles, descriptions;
  for (int i = 0; i < LEVELS; ++i) {
    titles.push_back(MenuLook::localized("beginner_level_" + std::to_string(i)));
    descriptions.push_back(MenuLook::localized("beginner_level_desc_" + std::to_string(i)));
  }
  if (!MenuLook::buildLevelMenu(this, "BeginnerLevelMenuString", titles, descriptions, level,
                                [this](int chosen) { choose(chosen); })) {
    return false;
  }
  return MenuLook::addCloseButton(innerBox, [this] { closeBySelfRemoval(); }) != nullptr;
}

bool BeginnerLevelMenu::onTouchBegan(const platform::Touch& touch) {
  if (!isClosing() && !getInnerBoundingBox().containsPoint(convertToNodeSpace(touch.location))) closeBySelfRemoval();
  return true;
}

// The event waits for a later frame, so the scene hears it after the tap's
// handlers are done. One choice per menu: taps while it is on its way
// change nothing.
void BeginnerLevelMenu::choose(int level) {
  if (!beginClosing()) return;
  platform::RefPtr<BeginnerLevelMenu> self(this);
  platform::Director::getInstance().getScheduler().postToMainThread([self, level] {
    MenuLook::dispatchLevel(level);
    self->removeFromParent();
  });
}
