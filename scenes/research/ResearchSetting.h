#pragma once

#include <functional>

#include "platform/Text.h"
#include "platform/Touch.h"
#include "scenes/match/FightScene.h"
#include "ui/PopupBox.h"

// The analysis scene's settings: who plays red and who plays black (a
// check box each: checked is the computer) and the computer's level, which
// is chosen in the level menu. The choice is reported once, when the popup
// leaves the screen, whatever closed it.
class ResearchSetting : public PopupBox {
 public:
  using Role = FightScene::Role;
  using Answer = std::function<void(Role red, Role black, int level)>;

  static ResearchSetting* create(Role red, Role black, int level, Answer answer);
  using PopupBox::init;
  virtual bool init(Role red, Role black, int level, Answer answer);

  // A touch outside the frame closes the popup; every touch is swallowed.
  bool onTouchBegan(const platform::Touch& touch) override;

  int getLevel() const { return _level; }
  Role getRedRole() const { return _red; }
  Role getBlackRole() const { return _black; }
  platform::Text* getLevelText() const { return _levelText; }

 private:
  platform::Widget* makeSideRow(const std::string& titleKey, bool checked, std::function<void(bool)> onChange);
  platform::Widget* makeLevelRow();
  void onLevelChanged(int level);
  void close();
  void leave();

  int _level = 0;
  Role _red = FightScene::HUMAN;
  Role _black = FightScene::HUMAN;
  Answer _answer;  // cleared once it has been called
  platform::Text* _levelText = nullptr;
  platform::Widget* _levelRow = nullptr;
};
