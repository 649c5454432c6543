#pragma once

#include <string>

#include "platform/Button.h"
#include "platform/Color.h"
#include "platform/HBox.h"
#include "platform/LinearLayoutParameter.h"
#include "platform/Margin.h"
#include "platform/Text.h"

// The one look every popup and menu of the game shares: brown message and
// title texts wrapped at 900, buttons with light titles, two-button rows with
// the negative answer at the left and the positive one at the right.
class PopupLook {
 public:
  static constexpr float TEXT_SIZE = 60;
  static constexpr float WRAP_WIDTH = 900;
  static constexpr float ROW_GAP = 84;
  static constexpr platform::Color TEXT_COLOR{88, 49, 14, 255};
  static constexpr platform::Color TITLE_COLOR{240, 213, 172, 255};
  static constexpr platform::Color HINT_COLOR{164, 118, 40, 255};

  // A message or title in the default font; wider than `wrapWidth`, it is
  // wrapped there and centred both ways.
  static platform::Text* makeMessage(const std::string& text, float wrapWidth = WRAP_WIDTH);
  // A notice text of the full-screen indicators, in the light title colour.
  static platform::Text* makeNotice(const std::string& text, float size);
  // A button with a normal picture only (or normal and disabled) and a title.
  static platform::Button* makeButton(const std::string& picture, const std::string& title,
                                      const std::string& disabled = "");
  // Negative at the left edge, positive 84 to its right; the row is twice the
  // positive button wide plus the gap and as high as it.
  static platform::HBox* makeButtonRow(platform::Button* negative, platform::Button* positive);

  // Linear layout parameters: centred across the box, or at the left margin.
  static platform::LinearLayoutParameter* centred(const platform::Margin& margin = platform::Margin());
  static platform::LinearLayoutParameter* atLeft(const platform::Margin& margin);
};
