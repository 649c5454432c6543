/*
 * Shows the alternative moves at a point of a game record as numbered arrows on the board and a
 * panel of matching buttons. A short tap plays an alternative; holding a button reveals delete
 * marks, after which a tap deletes instead. An alternative's index in the list ties everything
 * together: it is the tag of its arrow and of its panel item, and the label is that index plus
 * one. Playing one or touching elsewhere closes the overlay, and a shared flag lets that happen
 * only once.
 */
#include "scenes/research/AlternativeChooser.h"

#include <string>

#include "game/table/Board.h"
#include "platform/CallFunction.h"
#include "platform/Delay.h"
#include "platform/Director.h"
#include "platform/ImageView.h"
#include "platform/RelativeBox.h"
#include "platform/RelativeLayoutParameter.h"
#include "platform/RemoveSelf.h"
#include "platform/Sequence.h"
#include "records/XQFile.h"
#include "scenes/research/ArrowIndicator.h"
#include "scenes/research/ResearchFightScene.h"
#include "services/Utils.h"

namespace {

using Align = platform::RelativeLayoutParameter::Align;

constexpr platform::Color BUTTON_TITLE_COLOR{88, 49, 14, 255};
constexpr float BUTTON_TITLE_SIZE = 65;
constexpr float ITEM_EXTRA_HEIGHT = 40;
constexpr float DELETE_MARK_TOP = 10;
constexpr float PANNEL_RIGHT = 20;
constexpr float PANNEL_BOTTOM = 140;

platform::RelativeLayoutParameter* aligned(Align align, const platform::Margin& margin = platform::Margin()) {
  platform::RelativeLayoutParameter* parameter = platform::RelativeLayoutParameter::create();
  parameter->setAlign(align);
  parameter->setMargin(margin);
  return parameter;
}

}  // namespace

AlternativeChooser* AlternativeChooser::create(ResearchFightScene* scene, const std::vector<XQNode*>& alternatives) {
  return platform::createAndInit<AlternativeChooser>(scene, alternatives);
}

bool AlternativeChooser::init(ResearchFightScene* scene, const std::vector<XQNode*>& alternatives) {
  if (!Layer::init() || scene == nullptr) return false;
  _scene = scene;
  _alternatives = alternatives;
  // The overlay's own place is set before the alternatives are added, because addAlternative
  // converts board points into this node's space.
  setAnchorPoint(platform::Point(0, 0));
  setPosition(0, 0);
  setContentSize(scene->getDesignSize());
  _pannel = ControlPannel::create();
  if (_pannel == nullptr) return false;
  // The panel must exist by now, since each alternative adds its button to it. One arrow or button
  // that cannot be made fails the whole chooser.
  for (size_t i = 0; i < alternatives.size(); ++i) {
    if (!addAlternative(static_cast<int>(i), alternatives[i])) return false;
  }
  const platform::Point origin = scene->getDesignOrigin();
  _pannel->setAnchorPoint(platform::Point(1, 0));
  _pannel->setPosition(origin.x + scene->getDesignSize().width - PANNEL_RIGHT, origin.y + PANNEL_BOTTOM);
  addChild(_pannel);

  // Whatever the panel's buttons do not take closes the chooser: a touch on
  // the board or on the scene's buttons does nothing else meanwhile.
  _listener = platform::TouchListener::create();
  _listener->setSwallowTouches(true);
  _listener->onBegan = [this](const platform::Touch&) {
    close();
    return true;
  };
  platform::Director::getInstance().getEventDispatcher().addTouchListenerForNode(_listener.get(), this);
  return true;
}

bool AlternativeChooser::addAlternative(int index, XQNode* node) {
  Board* board = _scene->getBoard();
  const std::vector<platform::Point> squares = Utils::toVecMove<platform::Point>(node->move);
  // A move that does not parse into two squares gets no arrow, but still gets its button.
  if (squares.size() == 2) {
    // Board points to the overlay's space, through the turned piece layer.
    platform::Node* pieces = board->getPieceLayer();
    const platform::Point from =
        convertToNodeSpace(pieces->convertToWorldSpace(board->convertIndexToLocalCoord(squares[0])));
    const platform::Point to =
        convertToNodeSpace(pieces->convertToWorldSpace(board->convertIndexToLocalCoord(squares[1])));
    ArrowIndicator* arrow = ArrowIndicator::create();
    if (arrow == nullptr) return false;
    arrow->setStartPoint(from);
    arrow->setEndPoint(to);
    arrow->setLabel(std::to_string(index + 1));
    arrow->setTag(index);
    addChild(arrow);
  }
  platform::Widget* item = makeItem(index);
  if (item == nullptr) return false;
  _pannel->addWidget(item);
  return true;
}

platform::Widget* AlternativeChooser::makeItem(int index) {
  platform::Button* button = platform::Button::create("common/A6btn_alt@3x.png");
  platform::ImageView* mark = platform::ImageView::create("common/A6delete@3x.png");
  if (button == nullptr || mark == nullptr) return nullptr;
  const platform::Size size = button->getContentSize();
  platform::RelativeBox* item =
      platform::RelativeBox::create(platform::Size(size.width, size.height + ITEM_EXTRA_HEIGHT));
  if (item == nullptr) return nullptr;
  item->setTag(index);
  button->setName("btn");
  button->setTitleText(std::to_string(index + 1));
  button->setTitleColor(BUTTON_TITLE_COLOR);
  button->setTitleFontSize(BUTTON_TITLE_SIZE);
  button->setLayoutParameter(aligned(Align::ParentBottomCenterHorizontal));
  button->addTouchEventListener(
      [this, item](platform::Widget*, platform::Widget::TouchEventType type) { onButtonTouch(item, type); });
  mark->setName("del");
  mark->setVisible(false);
  mark->setLayoutParameter(aligned(Align::ParentTopCenterHorizontal, platform::Margin(0, DELETE_MARK_TOP, 0, 0)));
  item->addChild(button);
  item->addChild(mark);
  return item;
}

platform::Widget* AlternativeChooser::getItem(int index) const {
  for (platform::Widget* item : _pannel->getListView()->getItems())
    if (item->getTag() == index) return item;
  return nullptr;
}

void AlternativeChooser::onButtonTouch(platform::Widget* item, platform::Widget::TouchEventType type) {
  using Type = platform::Widget::TouchEventType;
  // Once an alternative was played or the chooser closed, late touches on the buttons are ignored
  // until the overlay is gone.
  if (_done) return;
  platform::RefPtr<platform::Widget> keep(item);  // a delete removes it from the panel
  switch (type) {
    case Type::Began: {
      // The tagged action is the timer that tells a tap from a hold: while it still runs, lifting
      // the finger counts as a tap; once it has finished, the tag finds nothing.
      platform::Action* hold = platform::Sequence::create(
          {platform::Delay::create(HOLD_SECONDS), platform::CallFunction::create([this] { showDeleteMarks(); })});
      hold->setTag(HOLD_ACTION_TAG);
      item->runAction(hold);
      return;
    }
    case Type::Moved: return;
    // Stops the timer, so a touch that was cancelled does not bring up the marks later.
    case Type::Canceled: item->stopAllActions(); return;
    case Type::Ended: {
      // A press held past the delay only showed the marks.
      if (item->getActionByTag(HOLD_ACTION_TAG) == nullptr) return;
      // The tap came in time, so the pending timer must not show the marks afterwards.
      item->stopAllActions();
      platform::Node* mark = item->getChildByName("del");
      const int index = item->getTag();
      if (mark != nullptr && mark->isVisible()) {
        remove(index);
      } else {
        pick(index);
      }
      return;
    }
  }
}

void AlternativeChooser::showDeleteMarks() {
  // A hold on one button marks them all, and the marks stay visible, so every later tap deletes
  // until the chooser closes.
  for (platform::Widget* item : _pannel->getListView()->getItems()) {
    if (platform::Node* mark = item->getChildByName("del")) mark->setVisible(true);
  }
}

void AlternativeChooser::pick(int index) {
  XQNode* node = _alternatives.at(static_cast<size_t>(index));
  // The slot of a deleted alternative is null, so it cannot be played.
  if (node == nullptr) return;
  _done = true;
  // Keeps the chooser alive until its removal has been started, whatever playing the step does to
  // the scene's children.
  platform::RefPtr<AlternativeChooser> keep(this);
  // The record must be switched to the chosen alternative first, because playNextStep is given no
  // move of its own.
  _scene->getRecord()->selectNextAlt(node);
  _scene->playNextStep();
  runAction(platform::RemoveSelf::create());
}

void AlternativeChooser::remove(int index) {
  XQNode* node = _alternatives.at(static_cast<size_t>(index));
  if (node == nullptr) return;
  // The slot is emptied rather than erased, so the other tags still match their indexes: with
  // three alternatives, deleting index 1 leaves index 2 valid, and the buttons left read 1 and 3.
  _alternatives[static_cast<size_t>(index)] = nullptr;
  // This takes away the arrow, which is a direct child; the button sits in the panel's list and is
  // removed separately below.
  removeChildByTag(index);
  platform::ListView* list = _pannel->getListView();
  for (platform::Widget* item : list->getItems()) {
    if (item->getTag() != index) continue;
    list->removeItem(list->getIndex(item));
    // The loop has to end here, because the list it walks has just changed.
    break;
  }
  // The record drops the node last, when neither the slot nor a button leads to it any more.
  _scene->getRecord()->delStep(node);
}

void AlternativeChooser::close() {
  if (_done) return;
  // Set before the removal action starts, so a second touch cannot queue another one.
  _done = true;
  runAction(platform::RemoveSelf::create());
}
