#pragma once

#include <functional>
#include <string>

#include "ui/UIScene.h"

namespace platform {
class VBox;
}

// The player's profile: the head picture of the player's level, then rows
// for the level, the challenge progress and the results against the
// computer, and a note that only those games count towards the level. The
// values are those of the moment the screen is built; it is built anew each
// time it is opened. The banner is shown while it is the running scene.
class UserScene : public UIScene {
 public:
  static constexpr int PRELOAD_COUNT = 5;
  static constexpr float NOTE_SIZE = 40;
  static constexpr float NOTE_WIDTH = 880;
  static constexpr const char* HEAD_NAME = "head";
  static constexpr const char* NOTE_NAME = "note";
  static constexpr const char* NOTE_KEY = "For fairness, the user level only collects \"Single Player\" data.";

  static UserScene* create();
  ~UserScene() override = default;
  using UIScene::init;
  bool init() override;

  // Loads the screen's five pictures through the texture cache; `done` runs
  // on the main thread once five loads have completed (what they found is
  // not looked at). Preloads under way at once share the counter.
  static void preload(std::function<void()> done);
  static int preload_counter;

  // One row: the title in the left half, the value in the right half.
  void addItem(const std::string& title, const std::string& value);

  // The profile's figures, as they are shown.
  static int winPercent(int wins, int draws, int losses);
  // The challenge progress in the localized value text: in place of its
  // "%d" when it holds one, else after it; at most 255 bytes.
  static std::string challengeValue(const std::string& text, int progress);
  // "common/head_level1.png" ... for levels 0 to 7, "" for any other.
  static std::string headPicture(int level);

  platform::VBox* getItemBox() const { return _itemBox; }

 private:
  void addHead(int level);
  void addNote();

  platform::VBox* _itemBox = nullptr;
};
