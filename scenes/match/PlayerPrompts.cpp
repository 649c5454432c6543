/*
 * Turns a player's prompt into a popup and sends the button pressed back through the prompt's
 * answer callback. presenter() wraps present() as a function object; present() picks the popup by
 * kind, localizes its texts and adds it to the scene that is running.
 */
#include "scenes/match/PlayerPrompts.h"

#include "platform/Director.h"
#include "services/Localization.h"
#include "ui/DialogBox.h"
#include "ui/PopupMessage.h"
#include "ui/UIScene.h"

namespace {

std::string text(const std::string& key) { return Localization::getInstance()->getLocalizationString(key); }

void addToRunningScene(platform::Node* popup) {
  platform::Scene* running = platform::Director::getInstance().getRunningScene();
  if (running == nullptr) return;
  // A UIScene takes popups through a call of its own; another scene gets a plain child.
  if (UIScene* scene = dynamic_cast<UIScene*>(running)) {
    scene->addPopupChild(popup);
  } else {
    running->addChild(popup);
  }
}

}  // namespace

UIPlayer::Presenter PlayerPrompts::presenter() { return [](const UIPlayer::Prompt& prompt) { present(prompt); }; }

void PlayerPrompts::present(const UIPlayer::Prompt& prompt) {
  platform::Node* popup = nullptr;
  // Copied, because the popup's callbacks run after this call, when the prompt may be gone.
  const std::function<void(bool)> answer = prompt.answer;
  if (prompt.kind == UIPlayer::Prompt::DIALOG) {
    popup = DialogBox::create(text(prompt.message), text(prompt.firstButton), text(prompt.secondButton),
                              [answer](bool first) {
                                if (answer) answer(first);
                              });
  } else {
    popup = PopupMessage::create(text(prompt.message), text(prompt.firstButton), [answer]() {
      if (answer) answer(true);
    });
  }
  if (popup == nullptr) {
    // Nobody can answer a question that cannot be shown: the safe answer.
    if (answer) answer(prompt.kind != UIPlayer::Prompt::DIALOG);
    return;
  }
  popup->setRotation(prompt.rotation);
  addToRunningScene(popup);
}
