/*
 * Turns the state of the advertisement bridge into a card that can be drawn and touched. The
 * game's calls arrive through the host bridge, update moves the bridge's time on and rewrites the
 * text, and tap or close sends the closing back. The bridge is asked each time whether a card is
 * up; _wasUp only serves the log.
 */
#include "desktop/AdCard.h"

#include <cmath>

#include "platform/ColorLayer.h"
#include "platform/Director.h"
#include "platform/HostBridge.h"
#include "platform/HostDevice.h"
#include "platform/Label.h"
#include "platform/Log.h"
#include "platform/Sprite.h"
#include "services/Ads.h"
#include "services/AdsSettings.h"

using namespace platform;

namespace {
// Compared with the card's adsType; showTestCard passes the same value as the text "3".
constexpr int kRewarded = 3;
constexpr float kMargin = 40;

bool chinese() { return HostDevice::getInstance().getLanguage() == HostDevice::Language::Chinese; }
}  // namespace

// The class path is copied, so the destructor unregisters under the same name the constructor
// used.
AdCard::AdCard(DesktopAdsBridge::Options options)
    : _options(options),
      _bridge(std::make_unique<DesktopAdsBridge>(
          options,
          [](const std::string& id, int code, const std::string& message) { nativeOnAdsCallback(id, code, message); })),
      _classPath(AdsSettings::current().bridgeClass) {
  _bridge->registerInto(HostBridge::getInstance(), _classPath);
  build();
}

// Unregistering comes first, so no new call arrives through the host bridge while the old ones are
// waited for.
AdCard::~AdCard() {
  _bridge->unregisterFrom(HostBridge::getInstance(), _classPath);
  _bridge->waitUntilReported();
}

// _root owns the tree, and the other pointers are borrowed from it. The close picture may be
// missing, so its later uses check for null.
void AdCard::build() {
  _root = Node::create();
  _root->addChild(ColorLayer::create(Color(16, 12, 8, 238)), 0, "backdrop");
  _title = Label::createWithSystemFont(chinese() ? "广告" : "Advertisement", "", 96);
  _title->setTextColor(Color(240, 213, 172, 255));
  _title->setAnchorPoint(Point(0.5f, 0.5f));
  _root->addChild(_title, 1);
  _message = Label::createWithSystemFont("", "", 48, Size(900, 0), TextHAlignment::Center);
  _message->setTextColor(Color(220, 200, 170, 255));
  _message->setAnchorPoint(Point(0.5f, 0.5f));
  _root->addChild(_message, 1);
  _close = Sprite::create("common/B3close@3x.png");
  if (_close != nullptr) _root->addChild(_close, 2);
}

// Worked out anew from the visible area, which can change with the window. For an area of 1080 x
// 1920 at the origin, a button 100 wide has its centre at x = 1080 - 40 - 50 = 990.
void AdCard::layout() {
  const Rect visible = Director::getInstance().getVisibleRect();
  Node* backdrop = _root->getChildByName("backdrop");
  backdrop->setPosition(visible.origin);
  backdrop->setContentSize(visible.size);
  _title->setPosition(visible.getMidX(), visible.getMidY() + 120);
  _message->setPosition(visible.getMidX(), visible.getMidY() - 60);
  if (_close != nullptr) {
    const Size size = _close->getContentSize();
    _close->setPosition(visible.getMaxX() - kMargin - size.width / 2, visible.getMaxY() - kMargin - size.height / 2);
  }
}

std::string AdCard::getMessage() const { return _message->getString(); }

void AdCard::update(float seconds) {
  _bridge->advance(seconds);
  const bool up = _bridge->hasCard();
  if (up != _wasUp) Log::write(up ? "Host: advertisement card up" : "Host: advertisement card closed");
  _wasUp = up;
  if (!up) return;
  const DesktopAdsBridge::Card card = _bridge->card();
  std::string message;
  if (card.adsType != kRewarded) {
    message = chinese() ? "一段插播广告的占位。点右上角关闭。"
                        : "A stand-in for a full-screen advertisement. Close it at the top right.";
  } else if (card.rewardEarned) {
    message = chinese() ? "奖励已获得，可以关闭了。" : "Reward earned: close the card to collect it.";
  } else {
    // Rounded up, so 2.1 seconds left reads as 3 and the count does not show 0 while time remains.
    const int left = static_cast<int>(std::ceil(card.secondsLeft));
    message = chinese() ? "奖励视频：" + std::to_string(left) + " 秒后获得奖励"
                        : "Rewarded video: the reward comes in " + std::to_string(left) + " s";
  }
  _message->setString(message);
  layout();
}

bool AdCard::isUp() const { return _bridge->hasCard(); }

Node* AdCard::overlay() const { return isUp() ? _root.get() : nullptr; }

// A tap beside the button still returns true, which tells the caller that the card has taken it.
bool AdCard::tap(const Point& design) {
  if (!isUp()) return false;
  if (_close != nullptr && _close->hitTest(design)) close();
  return true;
}

void AdCard::close() {
  if (isUp()) _bridge->closeCard();
}

// Time is moved on by the load delay between caching and showing, since a placement has to load
// first. The closing update(0) refreshes the text without letting time pass.
void AdCard::showTestCard(const std::string& kind) {
  const HostTable table{{"placementId", "desktop-test-" + kind}, {"adsType", kind == "rewarded" ? "3" : "2"}};
  _bridge->cacheAds(table);
  _bridge->advance(_options.loadDelay);
  _bridge->showAds(table);
  update(0);
}
