/*
 * Builds the popup for a lost challenge gate by handing GameOverView its picture, message,
 * captions and button handlers, and plays the sound once that base is built.
 */
#include "scenes/match/ChallengeLoseView.h"

#include <string>

#include "scenes/match/LocalizedFormat.h"
#include "services/Localization.h"
#include "services/Sound.h"

namespace {

std::string text(const char* key) { return Localization::getInstance()->getLocalizationString(key); }

}  // namespace

ChallengeLoseView* ChallengeLoseView::create(int gate) { return platform::createAndInit<ChallengeLoseView>(gate); }

bool ChallengeLoseView::init(int gate) {
  const std::string message = LocalizedFormat::withNumber("GateNumber", gate);
  if (!GameOverView::init("common/B6pic_lost@3x.png", message, captureKey(), text("Leave"), text("Challenge again"),
                          leaveScene, restartLater, true)) {
    return false;
  }
  // Reached only after the base init succeeded, so a popup that could not be built stays silent.
  Sound::getInstance()->playEffect("lose");
  return true;
}
