/*
 * Logs that the computer gave no move and puts a popup on the scene, either a question that can
 * start a new game or a plain message. Both functions return the popup, or null when there is no
 * scene or it could not be created.
 */
#include "scenes/match/ComputerFailure.h"

#include "platform/Log.h"
#include "services/Localization.h"
#include "ui/DeferredReset.h"
#include "ui/DialogBox.h"
#include "ui/PopupMessage.h"
#include "ui/UIScene.h"

namespace {

std::string text(const char* key) { return Localization::getInstance()->getLocalizationString(key); }

}  // namespace

DialogBox* ComputerFailure::offerRestart(UIScene* scene) {
  if (scene == nullptr) return nullptr;
  platform::Log::write("the computer gave no move: a new game is offered");
  // The reset is posted rather than run here, so the table is not replaced while the dialog is
  // still inside its own callback.
  DialogBox* ask = DialogBox::create(text(MESSAGE_KEY), text("again"), text("Cancel"), [](bool again) {
    if (again) DeferredReset::post();
  });
  if (ask != nullptr) scene->addPopupChild(ask);
  return ask;
}

PopupMessage* ComputerFailure::tell(UIScene* scene) {
  if (scene == nullptr) return nullptr;
  platform::Log::write("the computer gave no move: its play stops");
  PopupMessage* message = PopupMessage::create(text(MESSAGE_KEY), text("OK"));
  if (message != nullptr) scene->addPopupChild(message);
  return message;
}
