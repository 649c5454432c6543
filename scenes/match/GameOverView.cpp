/*
 * Assembles a result popup on top of PopupBox and wires its buttons. init() runs the building
 * steps in a fixed order: corner buttons, result picture, board frame, button row. A failed step
 * ends init() with false, except the board frame, which is optional. Corner buttons send custom
 * events through the dispatcher, while the row's buttons call the actions handed in by the result
 * view. The part pointers are filled in along the way and stay null for whatever is left out.
 */
#include "scenes/match/GameOverView.h"

#include "platform/Button.h"
#include "platform/Director.h"
#include "platform/FileUtils.h"
#include "platform/HBox.h"
#include "platform/HostDevice.h"
#include "platform/ImageView.h"
#include "platform/LinearLayoutParameter.h"
#include "platform/Text.h"
#include "scenes/match/MatchEvents.h"
#include "services/Localization.h"
#include "services/SettingData.h"
#include "ui/DeferredReset.h"
#include "ui/PopupLook.h"

namespace {

constexpr platform::Color CORNER_TITLE_COLOR{244, 235, 212, 255};
constexpr platform::Color MESSAGE_COLOR{240, 213, 172, 255};
constexpr float FRAME_SCALE = 0.713f;

std::string localized(const std::string& key) { return Localization::getInstance()->getLocalizationString(key); }

// Returns null when no button can be made from the picture; callers must check before using it,
// and turn it into a failed init().
platform::Button* makeButton(const std::string& picture, const std::string& titleKey, float titleSize,
                             const platform::Color& titleColor) {
  platform::Button* button = platform::Button::create(picture);
  if (button == nullptr) return nullptr;
  button->setTitleText(localized(titleKey));
  button->setTitleFontSize(titleSize);
  button->setTitleColor(titleColor);
  return button;
}

void dispatch(const std::string& event) {
  platform::Director::getInstance().getEventDispatcher().dispatchCustomEvent(event);
}

}  // namespace

std::string GameOverView::captureKey() {
  return platform::FileUtils::getInstance()->getWritablePath() + "/capture.png";
}

void GameOverView::goHome() { platform::Director::getInstance().popToRootScene(); }

void GameOverView::leaveScene() { platform::Director::getInstance().popScene(); }

// The button's handler returns before the scene it belongs to is replaced.
void GameOverView::restartLater() { DeferredReset::post(); }

// Parts added before a failing step stay attached to the popup, so a false result means the whole
// view is to be given up, not shown in part.
bool GameOverView::init(const std::string& resultPicture, const std::string& message, const std::string& captureKey,
                        const std::string& leftTitle, const std::string& rightTitle, const Action& leftAction,
                        const Action& rightAction, bool withSave) {
  if (!PopupBox::init()) return false;
  if (!addCornerButtons(withSave)) return false;
  innerBox->removeBackGroundImage();
  if (!addResultPicture(resultPicture, message)) return false;
  addBoardFrame(captureKey);
  if (!addButtonRow(leftTitle, rightTitle, leftAction, rightAction)) return false;
  // The vibration waits for the popup to enter the stage, so building one that is not shown stays
  // silent. The setting is read at that moment, not when the popup is built.
  setOnEnterCallback([] {
    if (SettingData::getInstance()->vibrateEnabled) platform::HostDevice::getInstance().vibrate(0.4f);
  });
  return true;
}

bool GameOverView::addCornerButtons(bool withSave) {
  const platform::Rect safe = platform::Director::getInstance().getSafeAreaRect();
  // Both corner buttons are anchored at their top right corner, so positions are measured from the
  // safe area's right and top edges, 20 in from each.
  const float top = safe.getMaxY() - 20;
  _shareButton = makeButton("common/B6button-SaveBook.png", "Share Chessbook", 48, CORNER_TITLE_COLOR);
  if (_shareButton == nullptr) return false;
  _shareButton->setAnchorPoint(platform::Point(1, 1));
  _shareButton->setPosition(safe.getMaxX() - 20, top);
  _shareButton->addClickEventListener([](platform::Widget*) { dispatch(MatchEvents::SHARE); });
  addChild(_shareButton);
  if (!withSave) return true;

  _saveButton = makeButton("common/B6button-SaveBook.png", "Save Chessbook", 48, CORNER_TITLE_COLOR);
  if (_saveButton == nullptr) return false;
  _saveButton->setAnchorPoint(platform::Point(1, 1));
  // Right edge 30 to the left of the share button. With a safe area ending at 1080 and a share
  // button 200 wide, share covers 860 to 1060 and save ends at 830. The share button must
  // therefore exist first.
  _saveButton->setPosition(safe.getMaxX() - 20 - (_shareButton->getContentSize().width + 30), top);
  _saveButton->addClickEventListener([](platform::Widget*) { dispatch(MatchEvents::SAVE); });
  addChild(_saveButton);
  return true;
}

bool GameOverView::addResultPicture(const std::string& picture, const std::string& message) {
  platform::ImageView* image = platform::ImageView::create(picture);
  _messageText = platform::Text::create(message, "", 60);
  if (image == nullptr || _messageText == nullptr) return false;
  _messageText->setTextColor(MESSAGE_COLOR);
  // The text keeps the fixed area set next instead of shrinking to its content, so a long message
  // wraps inside 944 by 216 and a short one stays centred.
  _messageText->ignoreContentAdaptWithSize(false);
  _messageText->setTextAreaSize(platform::Size(944, 216));
  _messageText->setTextHorizontalAlignment(platform::TextHAlignment::Center);
  _messageText->setTextVerticalAlignment(platform::TextVAlignment::Center);
  _messageText->setAnchorPoint(platform::Point(0.5f, 0));
  // Anchored at its bottom centre, the message sits on the lower edge of the picture, in the
  // picture's own coordinates.
  _messageText->setPosition(image->getContentSize().width / 2, 0);
  image->addChild(_messageText);
  image->setLayoutParameter(PopupLook::centred());
  addElement(image);
  return true;
}

// Left out when the scene stored no board picture under the key.
void GameOverView::addBoardFrame(const std::string& captureKey) {
  _boardPicture = platform::ImageView::createWithTextureKey(captureKey);
  platform::ImageView* frame = platform::ImageView::create("common/background.jpg");
  platform::Layout* holder = platform::Layout::create();
  if (_boardPicture == nullptr || frame == nullptr || holder == nullptr) {
    // Cleared even when only the frame or the holder is missing, so getBoardPicture() does not
    // hand out a picture that was not added to the popup.
    _boardPicture = nullptr;
    return;
  }
  frame->setTextureRect(platform::Rect(0, 340, 1080, 1240));
  frame->setScale(FRAME_SCALE);
  // The holder takes the frame's size after scaling, since the layout goes by the holder: 1080 *
  // 0.713 is about 770 and 1240 * 0.713 about 884. Frame and board picture share its middle, near
  // (385, 442).
  const platform::Size size(1080 * FRAME_SCALE, 1240 * FRAME_SCALE);
  holder->setContentSize(size);
  frame->setPosition(size.width / 2, size.height / 2);
  _boardPicture->setPosition(size.width / 2, size.height / 2);
  holder->addChild(frame);
  holder->addChild(_boardPicture);
  holder->setLayoutParameter(PopupLook::centred());
  addElement(holder);
}

bool GameOverView::addButtonRow(const std::string& leftTitle, const std::string& rightTitle, const Action& leftAction,
                                const Action& rightAction) {
  platform::HBox* row = platform::HBox::create();
  if (row == nullptr) return false;
  auto hook = [](platform::Button* button, const Action& action) {
    // The action is captured by value because the click comes long after init() and its reference
    // parameters are gone. An empty action gives a button that does nothing; calling an empty
    // std::function would throw.
    button->addClickEventListener([action](platform::Widget*) {
      if (action) action();
    });
  };
  // An empty title means no button on that side, and its pointer stays null for the layout below.
  if (!leftTitle.empty()) {
    _leftButton = makeButton("common/button2.png", leftTitle, 60, PopupLook::TITLE_COLOR);
    if (_leftButton == nullptr) return false;
    hook(_leftButton, leftAction);
  }
  if (!rightTitle.empty()) {
    _rightButton = makeButton("common/button1.png", rightTitle, 60, PopupLook::TITLE_COLOR);
    if (_rightButton == nullptr) return false;
    hook(_rightButton, rightAction);
  }
  if (_leftButton != nullptr && _rightButton != nullptr) {
    const platform::Size right = _rightButton->getContentSize();
    // The right button's width counts for both, so the two pictures need equal widths. With
    // buttons 400 wide and a gap of 40 the row is 840 wide; the gap itself is the left button's
    // right margin.
    row->setContentSize(platform::Size(2 * right.width + PopupLook::ROW_GAP, right.height));
    auto* gap = platform::LinearLayoutParameter::create();
    gap->setMargin(platform::Margin(0, 0, PopupLook::ROW_GAP, 0));
    _leftButton->setLayoutParameter(gap);
    row->addChild(_leftButton);
    row->addChild(_rightButton);
  } else if (platform::Button* only = _leftButton ? _leftButton : _rightButton) {
    row->setContentSize(only->getContentSize());
    row->addChild(only);
  } else {
    // Without buttons the row still takes up a fixed space in the popup.
    row->setContentSize(platform::Size(416, 164));
  }
  row->setLayoutParameter(PopupLook::centred(platform::Margin(0, 92, 0, 0)));
  addElement(row);
  return true;
}
