/*
 * Builds the popup for a drawn game, then plays the sound and counts the draw through LevelRules,
 * in that order, so a popup that fails to build leaves the record untouched.
 */
#include "scenes/match/FightDrawView.h"

#include <string>

#include "scenes/match/LevelRules.h"
#include "services/Localization.h"
#include "services/Sound.h"

namespace {

std::string text(const char* key) { return Localization::getInstance()->getLocalizationString(key); }

}  // namespace

FightDrawView* FightDrawView::create() { return platform::createAndInit<FightDrawView>(); }

bool FightDrawView::init() {
  if (!GameOverView::init("common/B6pic_draw@3x.png", text("FightDrawString"), captureKey(), text("back to home"),
                          text("continue game"), goHome, restartLater, true))
    return false;
  Sound::getInstance()->playEffect("draw");
  LevelRules::fightDraw();
  return true;
}
