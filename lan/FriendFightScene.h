#pragma once

#include <functional>

#include "ui/UIScene.h"

namespace platform {
class Button;
}

// The friend menu: whether the device is on Wi-Fi (read once, when it is
// built), and the ways on: open a room, join one, or two players on this
// device. Without Wi-Fi only the game on one device is offered.
class FriendFightScene : public UIScene {
 public:
  static constexpr int PRELOAD_PICTURES = 5;
  static const char* const PRELOAD[PRELOAD_PICTURES];
  static int preload_counter;

  static void preload(std::function<void()> done);
  static FriendFightScene* create() { return platform::createAndInit<FriendFightScene>(); }
  bool init() override;

  platform::Button* getCreateButton() const { return _create; }
  platform::Button* getJoinButton() const { return _join; }
  platform::Button* getLocalButton() const { return _local; }
  platform::Button* getLeaveButton() const { return _leave; }

 private:
  platform::Button* _create = nullptr;
  platform::Button* _join = nullptr;
  platform::Button* _local = nullptr;
  platform::Button* _leave = nullptr;
};
