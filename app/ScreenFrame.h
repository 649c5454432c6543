#pragma once

#include <string>

#include "platform/Color.h"
#include "platform/LinearLayoutParameter.h"

namespace platform {
class Button;
class VBox;
}  // namespace platform
class UIScene;

// What the settings, about and profile screens share: the paper background,
// the design-size column their content is stacked in, the Exit button at the
// bottom left that pops the screen, the title banner, and the banner
// advertisement shown while a screen is the running scene.
class ScreenFrame {
 public:
  static constexpr float TITLE_SIZE = 60;
  static constexpr platform::Color TITLE_COLOR{240, 213, 172, 255};
  static constexpr float EXIT_SIZE = 48;
  static constexpr platform::Color EXIT_COLOR{231, 204, 143, 255};
  static constexpr float EXIT_Y = 20;
  static constexpr float ROW_TEXT_SIZE = 60;
  static constexpr platform::Color ROW_TEXT_COLOR{88, 49, 14, 255};
  // The banner is shown this long after the screen is entered.
  static constexpr float BANNER_DELAY = 0.5f;
  static constexpr int BANNER_ACTION_TAG = 0xBA;
  static constexpr const char* EXIT_NAME = "exit";

  ScreenFrame() = delete;

  // Adds the background, the column (returned, null on failure) and the
  // Exit button to the scene.
  static platform::VBox* build(UIScene* scene);
  // The title banner on "common/button3.png" with the localized key.
  static platform::Button* makeTitle(const std::string& key);
  // Centred across the column with these top and bottom margins.
  static platform::LinearLayoutParameter* centred(float top, float bottom);
  // Registers "BANNER" with an empty result function; on every entry shows
  // it after the delay when one is loaded, else asks for one; hides it on
  // every exit.
  static void showBannerWhileRunning(UIScene* scene);
  // The text of the key in the current language.
  static std::string localized(const std::string& key);

 private:
  static void onEntered(UIScene* scene);
  static void onLeft(UIScene* scene);
};
