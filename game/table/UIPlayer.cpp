/*
 * Turns board touches, game menu events and the opponent's requests into delegate calls or
 * prompts, and carries out no move itself. `_selected` links the two touches of a move: the first
 * sets it, the second clears it and hands the move over, and stop drops it. Every prompt passes
 * through present, which uses the presenter if one is set and showDialog otherwise. The touch
 * listener is made in init but switched on by start, so `board` and `delegate` must be set by then
 * for moves to get through.
 */
#include "game/table/UIPlayer.h"

#include "game/table/GameEvents.h"
#include "platform/Director.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "services/Localization.h"
#include "services/Utils.h"
#include "ui/DialogBox.h"
#include "ui/PopupMessage.h"
#include "ui/UIScene.h"

using platform::Director;
using platform::Point;

namespace {

// addMenuListeners subscribes to these same names and the exit callback unsubscribes by walking
// this list, so a menu event added there must be added here too.
const char* const kMenuEvents[] = {GameEvents::REGRET, GameEvents::RESIGN, GameEvents::DRAW};

platform::EventDispatcher& events() { return Director::getInstance().getEventDispatcher(); }

}  // namespace

bool UIPlayer::init() {
  if (!Player::init("UI")) return false;
  _selected = nullptr;
  _touchListener = platform::TouchListener::create();
  _touchListener->onBegan = [this](const platform::Touch& t) { return onTouchBegan(t); };
  _touchListener->onEnded = [this](const platform::Touch& t) { onTouchEnded(t); };
  _touchListener->onMoved = [](const platform::Touch&) {};
  // A cancelled touch leaves the selection as onTouchBegan set it, so the second touch of a move
  // can still follow.
  _touchListener->onCancelled = [](const platform::Touch&) {};
  events().addTouchListenerForNode(_touchListener.get(), this);
  _touchListener->setEnabled(false);
  _forceStopped = false;
  autoAccept = false;
  side = SIDE_UNSET;
  setOnEnterCallback([this]() { addMenuListeners(); });
  setOnExitCallback([]() {
    for (const char* name : kMenuEvents) events().removeCustomListeners(name);
  });
  return true;
}

void UIPlayer::start(const std::string&) {
  if (!_forceStopped) _touchListener->setEnabled(true);
}

void UIPlayer::stop() {
  _touchListener->setEnabled(false);
  // A selection made before the turn was cut short (a take-back, a draw
  // offer) must not survive into the next turn.
  if (_selected && board != nullptr) board->unselectAll();
  _selected = nullptr;
}

// Blocks input across turns: while set, start leaves the touches off. Passing false does not turn
// them back on; the next start does.
void UIPlayer::forceStop(bool stopped) {
  _forceStopped = stopped;
  if (stopped) stop();
}

// ---- touches ----

bool UIPlayer::onTouchBegan(const platform::Touch& touch) {
  if (board == nullptr || board->getParent() == nullptr) return false;
  // The bounding box is in the parent's space, so the touch is converted to that space before the
  // test.
  const Point inParent = board->getParent()->convertToNodeSpace(touch.location);
  if (!board->getBoundingBox().containsPoint(inParent)) return false;
  const Point p = board->convertWorldCoordToIndex(touch.location);
  // A touch inside the box can still miss the grid; the piece is then null, as it is for an empty
  // point.
  Piece* piece = Board::isOnBoard(p) ? board->pick(p) : nullptr;
  if (!_selected) {
    if (piece != nullptr && piece->getSide() == board->getSideToMove()) {
      board->select(p);
      _selected = piece;
    }
    return true;
  }
  const Point s = board->convertLocalCoordToIndex(_selected->getPosition());
  if (piece != nullptr && piece->getSide() == _selected->getSide()) {
    // Unselect comes first because s and p may be the same point: touching the selected piece
    // again must leave it selected.
    board->unselect(s);
    board->select(p);
    _selected = piece;
    return true;
  }
  // Cleared before the delegate runs, so a stop called from inside the move request finds no
  // selection, and the next touch starts a new one.
  _selected = nullptr;
  if (!Board::isOnBoard(p)) {
    board->unselect(s);
    return true;
  }
  // The rules of the game are not checked here: an empty point or an enemy piece is sent as the
  // target whatever the selected piece is.
  if (delegate != nullptr && delegate->onMoveRequest) delegate->onMoveRequest(Utils::toUcciMove(s, p));
  return true;
}

// Clears the mark at the point where the touch began, even if the finger has moved since. After a
// first touch on an own piece `_selected` is set and its mark stays; after the second touch of a
// move it is null and the target point is unselected.
void UIPlayer::onTouchEnded(const platform::Touch& touch) {
  if (_selected || board == nullptr) return;
  const Point p = board->convertWorldCoordToIndex(touch.startLocation);
  if (Board::isOnBoard(p)) board->unselect(p);
}

// ---- requests ----

void UIPlayer::present(Prompt prompt) {
  prompt.rotation = getRotation();
  if (_presenter) {
    _presenter(prompt);
    return;
  }
  showDialog(prompt);
}

// With no running scene the prompt is dropped and its answer is never called.
void UIPlayer::showDialog(const Prompt& prompt) {
  platform::Scene* scene = Director::getInstance().getRunningScene();
  if (scene == nullptr) return;
  Localization* texts = Localization::getInstance();
  auto text = [texts](const std::string& key) { return texts != nullptr ? texts->getLocalizationString(key) : key; };
  platform::Node* popup = nullptr;
  if (prompt.kind == Prompt::DIALOG) {
    popup = DialogBox::create(text(prompt.message), text(prompt.firstButton), text(prompt.secondButton), prompt.answer);
  } else {
    std::function<void(bool)> answer = prompt.answer;
    PopupMessage::Callback pressed = nullptr;
    // A notice has one button, so its answer can only be true.
    if (answer) pressed = [answer]() { answer(true); };
    popup = PopupMessage::create(text(prompt.message), text(prompt.firstButton), pressed);
  }
  if (popup == nullptr) return;
  popup->setRotation(prompt.rotation);
  if (auto* uiScene = dynamic_cast<UIScene*>(scene)) {
    uiScene->addPopupChild(popup);
  } else {
    scene->addChild(popup);
  }
}

void UIPlayer::onRequest(const std::string& type, const std::string& payload, Answer answer) {
  // A move is excluded because its payload must reach the delegate; `answer` is not called for it
  // here.
  if (autoAccept && type != "move") {
    if (answer) answer(true);
    return;
  }
  if (type == "draw" || type == "regret") {
    Prompt prompt;
    prompt.kind = Prompt::DIALOG;
    prompt.message = type == "draw" ? "Opponent request to draw" : "Opponent request to regret";
    prompt.firstButton = "Accept";
    prompt.secondButton = "Deny";
    prompt.answer = std::move(answer);
    present(std::move(prompt));
  } else if (type == "resign") {
    // The kind stays MESSAGE, so pressing OK answers true and there is no way to refuse.
    Prompt prompt;
    prompt.message = "Opponent throw in the towel";
    prompt.firstButton = "OK";
    prompt.answer = std::move(answer);
    present(std::move(prompt));
  } else if (type == "move") {
    if (delegate != nullptr && delegate->onMoveRequest) delegate->onMoveRequest(payload);
  }
}

// Only a refusal is shown; an accepted request passes without a notice.
void UIPlayer::onReply(const std::string& type, const std::string& payload) {
  if (autoAccept || payload != "deny") return;
  Prompt prompt;
  prompt.firstButton = "OK";
  if (type == "regret") {
    prompt.message = "Opponent refuse to regret";
  } else if (type == "draw") {
    prompt.message = "Opponent refuse to draw";
  } else {
    return;
  }
  present(std::move(prompt));
}

// ---- the game menus' events ----

bool UIPlayer::addressedToMe(const std::string* payload) const {
  if (payload == nullptr || payload->empty()) return true;
  // Both side names have five letters, so a shorter text cannot hold one.
  if (payload->size() < 5) return false;
  // Any side but 0 answers to "BLACK", SIDE_UNSET included. The name may stand anywhere in the
  // text.
  return payload->find(side == 0 ? "WHITE" : "BLACK") != std::string::npos;
}

void UIPlayer::askResign() {
  Prompt prompt;
  prompt.kind = Prompt::DIALOG;
  prompt.message = "Are you sure to resign?";
  prompt.firstButton = "OK";
  prompt.secondButton = "Cancel";
  // The dialog may outlive the table; the player stays until it answers.
  platform::RefPtr<UIPlayer> self(this);
  prompt.answer = [self](bool ok) {
    // The delegate is tested when the button is pressed, since it may have changed while the
    // dialog was open.
    if (ok && self->delegate != nullptr && self->delegate->onResignRequest) self->delegate->onResignRequest();
  };
  present(std::move(prompt));
}

void UIPlayer::addMenuListeners() {
  events().addCustomListener(
      GameEvents::REGRET,
      [this](platform::CustomEvent& e) {
        if (addressedToMe(e.text()) && delegate != nullptr && delegate->onRegretRequest) delegate->onRegretRequest();
      },
      this);
  events().addCustomListener(
      GameEvents::RESIGN,
      [this](platform::CustomEvent& e) {
        // Resigning is confirmed first; a take-back or a draw goes straight to the delegate.
        if (addressedToMe(e.text())) askResign();
      },
      this);
  events().addCustomListener(
      GameEvents::DRAW,
      [this](platform::CustomEvent& e) {
        if (addressedToMe(e.text()) && delegate != nullptr && delegate->onDrawRequest) delegate->onDrawRequest();
      },
      this);
}
