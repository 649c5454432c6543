#pragma once

#include <string>
#include <vector>

#include "platform/Color.h"

namespace platform {
class Button;
class Text;
class VBox;
class Widget;
}  // namespace platform
class UIScene;

// The widgets the friend menu, the lobbies and the pre-game scenes share:
// the "Leave"/"Menu" button at the bottom left, the spinner, plain texts and
// the centred middle column.
class LanLook {
 public:
  static constexpr platform::Color INK{88, 49, 14, 255};
  static constexpr platform::Color LIGHT{240, 213, 172, 255};
  static constexpr platform::Color MENU{231, 204, 143, 255};

  static std::string text(const std::string& key);
  // "common/menu.png" titled with the localized key, bottom-left at (0, 20)
  // on the background layer.
  static platform::Button* addCornerButton(UIScene* scene, const std::string& key);
  // A button on `picture` with a localized title.
  static platform::Button* makeButton(const std::string& picture, const std::string& title, float size,
                                      const platform::Color& color);
  static platform::Text* makeText(const std::string& text, float size, const platform::Color& color);
  // The wheel turning 15 degrees every 0.1 s for ever.
  static platform::Widget* makeSpinner();
  // The widgets stacked top to bottom, each centred, the column centred in
  // the design area of the scene's interface layer. Null widgets are skipped.
  static platform::VBox* addColumn(UIScene* scene, const std::vector<platform::Widget*>& widgets,
                                   const std::vector<float>& bottomMargins = {});
  // The first "%s" replaced by `value` (when there is one), cut to 63 bytes.
  static std::string fillIn(const std::string& pattern, const std::string& value);
};
