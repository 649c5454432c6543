/*
 * Plays the draw sound and fills the shared game-over popup with the draw picture, text and button
 * captions.
 */
#include "scenes/match/LocalFightDrawView.h"

#include <string>

#include "services/Localization.h"
#include "services/Sound.h"

namespace {

std::string text(const char* key) { return Localization::getInstance()->getLocalizationString(key); }

}  // namespace

LocalFightDrawView* LocalFightDrawView::create() { return platform::createAndInit<LocalFightDrawView>(); }

bool LocalFightDrawView::init() {
  Sound::getInstance()->playEffect("draw");
  // The overload with arguments does the building; init() without them only chooses.
  return GameOverView::init("common/B6pic_draw@3x.png", text("LocalFightDrawString"), captureKey(),
                            text("back to home"), text("continue game"), goHome, restartLater, true);
}
