/*
 * Builds nine buttons from the PIECES table and sets them side by side in two columns, each button
 * playing the pronunciation named in its table row. init fills _buttons once, and start and stop
 * then only work on that list: stop makes the buttons transparent, start does the same and gives
 * each a delayed fade.
 */
#include "scenes/beginner/L2Page3.h"

#include <algorithm>

#include "platform/Delay.h"
#include "platform/HBox.h"
#include "platform/LinearLayoutParameter.h"
#include "platform/Sequence.h"
#include "platform/VBox.h"
#include "services/Sound.h"

using platform::Size;

const L2Page3::Piece L2Page3::PIECES[9] = {
    {"E3.3chess1@3x.png", "shi4"},   {"E3.3chess2@3x.png", "xiang4"}, {"E3.3chess3@3x.png", "ma3"},
    {"E3.3chess4@3x.png", "ju1"},    {"E3.3chess5@3x.png", "pao4"},   {"E3.3chess6@3x.png", "shuai4"},
    {"E3.3chess7@3x.png", "jiang4"}, {"E3.3chess8@3x.png", "bing1"},  {"E3.3chess9@3x.png", "zu2"},
};

namespace {

platform::LinearLayoutParameter* belowGap(float gap) {
  auto* parameter = platform::LinearLayoutParameter::create();
  parameter->setMargin(platform::Margin(0, 0, 0, gap));
  return parameter;
}

// A column of buttons with the gap under each but the last.
platform::VBox* column(const std::vector<platform::Button*>& buttons) {
  platform::VBox* box = platform::VBox::create();
  if (box == nullptr || buttons.empty()) return box;
  const Size first = buttons.front()->getContentSize();
  const float count = static_cast<float>(buttons.size());
  // The height is set by hand from the first button, so the buttons are taken to be equally tall.
  // Five buttons of height h give 5h + 4 * 24 = 5h + 96; the margin under the last one is not
  // counted.
  box->setContentSize(Size(first.width, count * first.height + (count - 1) * L2Page3::BUTTON_GAP));
  for (platform::Button* button : buttons) {
    button->setLayoutParameter(belowGap(L2Page3::BUTTON_GAP));
    box->addChild(button);
  }
  return box;
}

}  // namespace

bool L2Page3::init() {
  if (!Page::init()) return false;
  for (const Piece& piece : PIECES) {
    platform::Button* button = platform::Button::create(picture(piece.picture));
    if (button == nullptr) return false;
    const std::string name = piece.name;
    button->addClickEventListener([name](platform::Widget*) { Sound::getInstance()->playPronunciation(name); });
    _buttons.push_back(button);
  }
  // With LEFT_COLUMN = 5 the left column takes pieces 0 to 4 and the right one pieces 5 to 8. The
  // table must keep at least LEFT_COLUMN rows, or these iterators run past the end.
  platform::VBox* left = column(std::vector<platform::Button*>(_buttons.begin(), _buttons.begin() + LEFT_COLUMN));
  platform::VBox* right = column(std::vector<platform::Button*>(_buttons.begin() + LEFT_COLUMN, _buttons.end()));
  platform::HBox* row = platform::HBox::create();
  if (left == nullptr || right == nullptr || row == nullptr) return false;
  const Size l = left->getContentSize();
  const Size r = right->getContentSize();
  row->setContentSize(Size(l.width + r.width, std::max(l.height, r.height)));
  row->addChild(left);
  row->addChild(right);
  replaceImageView(row);
  return true;
}

void L2Page3::start() {
  stop();
  // Button i waits i ticks: the first fades in at once, the ninth after 8 * TICK.
  for (size_t i = 0; i < _buttons.size(); ++i)
    _buttons[i]->runAction(
        platform::Sequence::create({platform::Delay::create(static_cast<float>(i) * TICK), fadeIn()}));
}

// The buttons' fades are left running: a page turned to again starts new
// ones from transparent.
void L2Page3::stop() {
  for (platform::Button* button : _buttons) button->setOpacity(0);
}
