#pragma once

#include <string>

#include "platform/Button.h"
#include "platform/Color.h"
#include "platform/Point.h"

class UIScene;

// What the research scenes share: their titled buttons, the Exit button in
// the bottom-left corner of the background layer and the short notices
// ("toasts") that fade out on their own.
class ResearchLook {
 public:
  static constexpr float TITLE_SIZE = 48;
  static constexpr platform::Color EXIT_COLOR{231, 204, 143, 255};
  static constexpr platform::Color TITLE_COLOR{240, 213, 172, 255};
  static constexpr platform::Color TEXT_COLOR{88, 49, 14, 255};
  static constexpr float EDGE = 20;

  static std::string localized(const std::string& key);

  // A button over `picture` with the localized key as its title (font size
  // 48); null when the picture cannot be loaded.
  static platform::Button* makeButton(const std::string& picture, const std::string& titleKey,
                                      const platform::Color& color = TITLE_COLOR);

  // "Exit" over "common/menu.png" with its bottom-left corner 20 above the
  // bottom of the background layer; it pops the scene. Returns the button
  // (null when it cannot be made).
  static platform::Button* addExitButton(UIScene* scene);
  // The height, in interface-layer units, of the centre of the bottom row
  // that the Exit button sets.
  static float bottomRowY(UIScene* scene, const platform::Button* exit);

  // A notice over "common/button3.png" (title size 60) in the interface
  // layer at `at`; it waits `wait` seconds, fades out in 0.5 s and removes
  // itself. `key` is localized.
  static platform::Button* toast(UIScene* scene, const std::string& key, const platform::Point& at, float wait);
};
