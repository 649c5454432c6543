/*
 * Builds the menu that leads to LAN play and to a match on one device, and fills the texture cache
 * for it. preload asks for the pictures one by one and counts their callbacks in a static counter,
 * running done after the last. init reads the Wi-Fi state once and lets it choose the picture, the
 * text and whether the two room buttons react. The three options push their scene on top, so
 * popping that scene comes back here.
 */
#include "lan/FriendFightScene.h"

#include "lan/LANCreateScene.h"
#include "lan/LANJoinScene.h"
#include "lan/LanLook.h"
#include "platform/Button.h"
#include "platform/Director.h"
#include "platform/ImageView.h"
#include "platform/Text.h"
#include "platform/TextureCache.h"
#include "scenes/match/LocalFightScene.h"
#include "services/NetworkInfo.h"
#include "ui/BGLayer.h"

using platform::Director;

const char* const FriendFightScene::PRELOAD[PRELOAD_PICTURES] = {"common/background.jpg", "common/menu.png",
                                                                 "common/D1network@3x.png", "common/D1nonetwork@3x.png",
                                                                 "common/button3.png"};
int FriendFightScene::preload_counter = 0;

void FriendFightScene::preload(std::function<void()> done) {
  for (const char* picture : PRELOAD) {
    platform::TextureCache::getInstance().addImageAsync(picture, [done](platform::Texture2D*) {
      // The texture is not looked at: what counts is that the callback ran. With 5 pictures,
      // callbacks one to four leave the counter at 1 to 4 and return; the fifth sets it back to 0,
      // ready for a later preload, and then calls done.
      if (++preload_counter < PRELOAD_PICTURES) return;
      preload_counter = 0;
      if (done) done();
    });
  }
}

namespace {

// A factory that returns null is never pushed: the menu stays.
template <class S>
void pushNew() {
  S* scene = S::create();
  if (scene != nullptr) Director::getInstance().pushScene(scene);
}

}  // namespace

bool FriendFightScene::init() {
  if (!UIScene::init()) return false;
  BGLayer* background = BGLayer::create();
  if (background == nullptr) return false;
  addChild(background, -1);

  _leave = LanLook::addCornerButton(this, "Leave");
  if (_leave == nullptr) return false;
  _leave->addClickEventListener([](platform::Widget*) { Director::getInstance().popScene(); });

  const bool wifi = NetworkInfo::getInstance()->isWifiConnected();
  platform::ImageView* picture =
      platform::ImageView::create(wifi ? "common/D1network@3x.png" : "common/D1nonetwork@3x.png");
  platform::Text* state = LanLook::makeText(LanLook::text(wifi ? "wifi connected, enjoy!" : "wifi disconnected"), 60,
                                            platform::Color(0, 0, 0));
  const auto option = [](const char* key) {
    return LanLook::makeButton("common/button3.png", LanLook::text(key), 60, LanLook::LIGHT);
  };
  _create = option("create room");
  _join = option("join room");
  _local = option("local fight");
  // The five items are checked together before any is used, since the lines below call straight
  // through the pointers.
  if (picture == nullptr || state == nullptr || _create == nullptr || _join == nullptr || _local == nullptr)
    return false;
  _create->setEnabled(wifi);
  _join->setEnabled(wifi);
  _create->addClickEventListener([](platform::Widget*) { pushNew<LANCreateScene>(); });
  _join->addClickEventListener([](platform::Widget*) { pushNew<LANJoinScene>(); });
  _local->addClickEventListener([](platform::Widget*) { pushNew<LocalFightScene>(); });
  return LanLook::addColumn(this, {picture, state, _create, _join, _local}, {40, 80, 40, 40, 0}) != nullptr;
}
