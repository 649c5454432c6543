#pragma once

#include <map>
#include <string>

#include "app/ModeScenes.h"
#include "ui/UILayer.h"

namespace platform {
class ImageView;
class Widget;
class Text;
class VBox;
}  // namespace platform

// The main menu's interface: the title, the head card (head picture by
// level, level, win percentage, win count, challenge progress) and the four
// mode buttons (lessons, the computer, challenges, friends).
//
// The four mode buttons share one guard: a press closes it until the menu
// is entered again, or until the pressed mode turns out not to be makeable.
// The head button has no guard.
class MainMenuLayer : public UILayer {
 public:
  static constexpr float TEXT_SIZE = 40;
  static constexpr const char* NOTICE_NAME = "notice";
  static constexpr const char* COMING_SOON_KEY = "This mode is coming soon";

  static MainMenuLayer* create();
  ~MainMenuLayer() override = default;
  using UILayer::init;
  bool init() override;

  // Refreshes the four texts, the size of their box and the head picture.
  void updateHeadInfo();

  // The click and the analytics event of a menu button.
  static void announce(const std::string& item);
  // Preloads (when the mode has pictures), makes and pushes the mode's
  // scene. When it cannot be made nothing is pushed, a notice says why (the
  // entry's own text, else that the mode is coming) and, for a guarded
  // button, the guard opens again.
  void open(ModeScenes::Mode mode, bool guarded);

  // The entry a mode opens (a test's stand-in, a mode wired later).
  void setMode(ModeScenes::Mode mode, ModeScenes::Entry entry) { _modes[mode] = std::move(entry); }
  bool isPressEnabled() const { return _pressEnabled; }

  // For tests and tools.
  platform::Text* getLevelText() const { return _levelText; }
  platform::Text* getWinPercentText() const { return _winPercentText; }
  platform::Text* getWinCountText() const { return _winCountText; }
  platform::Text* getChallengeText() const { return _challengeText; }
  platform::VBox* getInfoBox() const { return _infoBox; }
  platform::ImageView* getHeadImage() const { return _headImage; }

  // "Challenge: " with the progress: in place of "%d" when the text holds
  // one, else after it. Cut to 255 characters.
  static std::string challengeLine(const std::string& format, int progress);
  // Wins x 100 / games, with no game counted as one.
  static int winPercent(int wins, int draws, int losses);
  // "common/head_level1.png" ... for levels 0 to 7, "" for others.
  static std::string headPicture(int level);

 private:
  platform::Widget* buildHeadButton(bool tall);
  void addModeButtons(platform::VBox* box, bool tall);
  void onModePressed(ModeScenes::Mode mode, const char* item, bool logRepeat);
  void showNotice(const std::string& key);

  platform::Text* _levelText = nullptr;
  platform::Text* _winPercentText = nullptr;
  platform::Text* _winCountText = nullptr;
  platform::Text* _challengeText = nullptr;
  platform::VBox* _infoBox = nullptr;
  platform::ImageView* _headImage = nullptr;
  bool _pressEnabled = false;
  std::map<ModeScenes::Mode, ModeScenes::Entry> _modes;
};
