/*
 * Builds the draw popup of a beginner lesson, with buttons for going home and playing on, then
 * plays the sound and records the draw.
 */
#include "scenes/match/BeginnerDrawView.h"

#include <string>

#include "scenes/match/LevelRules.h"
#include "services/Localization.h"
#include "services/Sound.h"

namespace {

std::string text(const char* key) { return Localization::getInstance()->getLocalizationString(key); }

}  // namespace

BeginnerDrawView* BeginnerDrawView::create() { return platform::createAndInit<BeginnerDrawView>(); }

bool BeginnerDrawView::init() {
  if (!GameOverView::init("common/B6pic_draw@3x.png", text("BeginnerDrawString"), captureKey(), text("back to home"),
                          text("continue game"), goHome, restartLater, false))
    return false;
  Sound::getInstance()->playEffect("draw");
  // Comes after the popup's init, so a popup that fails to build records no draw. The message is a
  // fixed text and needs nothing from this rule.
  LevelRules::beginnerDraw();
  return true;
}
