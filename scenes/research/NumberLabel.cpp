/*
 * Lays out one row of nine localized texts, with key table and font size picked by the side, and
 * makes the row as high as its tallest text.
 */
#include "scenes/research/NumberLabel.h"

#include <string>

#include "platform/Text.h"
#include "scenes/research/ResearchLook.h"

namespace {

constexpr platform::Color LABEL_COLOR{164, 118, 40, 255};
constexpr float FIRST_X = 60;
constexpr float FILE_WIDTH = 120;
constexpr float ROW_WIDTH = 1080;
constexpr const char* BLACK_KEYS[NumberLabel::FILES] = {"1", "2", "3", "4", "5", "6", "7", "8", "9"};
constexpr const char* RED_KEYS[NumberLabel::FILES] = {"IX", "VIII", "VII", "VI", "V", "IV", "III", "II", "I"};

}  // namespace

NumberLabel* NumberLabel::create(PieceType::Side side) { return platform::createAndInit<NumberLabel>(side); }

bool NumberLabel::init(PieceType::Side side) {
  if (!Layout::init()) return false;
  _side = side;
  const bool black = side == PieceType::BLACK;
  const float size = black ? 40 : 36;
  float height = 0;
  for (int i = 0; i < FILES; ++i) {
    platform::Text* text =
        platform::Text::create(ResearchLook::localized(black ? BLACK_KEYS[i] : RED_KEYS[i]), "", size);
    if (text == nullptr) return false;
    text->setTextColor(LABEL_COLOR);
    // Anchored at the bottom centre with y = 0, the texts stand on one line even if their heights
    // differ. The last one, i = 8, is centred at 1020, as far from the row's end as the first is
    // from its start.
    text->setAnchorPoint(platform::Point(0.5f, 0));
    text->setPosition(FIRST_X + FILE_WIDTH * static_cast<float>(i), 0);
    addChild(text);
    if (text->getContentSize().height > height) height = text->getContentSize().height;
  }
  setContentSize(platform::Size(ROW_WIDTH, height));
  return true;
}
