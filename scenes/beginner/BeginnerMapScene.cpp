/*
 * Runs the lesson screen and the hearts that pay for lessons. _hearts is the working count, and
 * updateHearts brings the label and the store in line with it; the start of the refill period is
 * kept in the store alone. A tap on the map spends a heart, fades out its picture and pushes the
 * lesson scene, and coming back runs onEnterScene, which settles the refills missed meanwhile.
 * While the scene runs, hearts return through the countdown, an advertisement or a lesson that
 * could not be made, each by way of addHeart.
 */
#include "scenes/beginner/BeginnerMapScene.h"

#include <algorithm>
#include <chrono>
#include <cstdio>

#include "platform/CallFunction.h"
#include "platform/Delay.h"
#include "platform/Director.h"
#include "platform/FadeOut.h"
#include "platform/Log.h"
#include "platform/RelativeLayoutParameter.h"
#include "platform/RemoveSelf.h"
#include "platform/Sequence.h"
#include "platform/Sprite.h"
#include "platform/TextureCache.h"
#include "scenes/beginner/AdConfirmView.h"
#include "scenes/beginner/BeginnerMap.h"
#include "scenes/beginner/BeginnerSceneL1.h"
#include "scenes/beginner/BeginnerSceneL10.h"
#include "scenes/beginner/BeginnerSceneL2.h"
#include "scenes/beginner/BeginnerSceneL3.h"
#include "scenes/beginner/BeginnerSceneL4.h"
#include "scenes/beginner/BeginnerSceneL5.h"
#include "scenes/beginner/BeginnerSceneL6.h"
#include "scenes/beginner/BeginnerSceneL7.h"
#include "scenes/beginner/BeginnerSceneL8.h"
#include "scenes/beginner/BeginnerSceneL9.h"
#include "services/Ads.h"
#include "services/Firebase.h"
#include "services/Localization.h"
#include "services/Sound.h"
#include "services/UserData.h"
#include "services/UserInfo.h"
#include "ui/PopupMessage.h"

using platform::Director;
using platform::Point;
using platform::Size;

int BeginnerMapScene::preload_counter = 0;

namespace {

const char* const kPictures[] = {"common/beginner/E2bg.png",
                                 "common/beginner/E1.1chessboard@3x.png",
                                 "common/beginner/E1.2chess@3x.png",
                                 "common/beginner/E1.3king@3x.png",
                                 "common/beginner/E1.4mandarins@3x.png",
                                 "common/beginner/E1.5elephants@3x.png",
                                 "common/beginner/E1.6knights@3x.png",
                                 "common/beginner/E1.7rooks@3x.png",
                                 "common/beginner/E1.8cannons@3x.png",
                                 "common/beginner/E1.9pawns@3x.png",
                                 "common/beginner/E1.10pk@3x.png",
                                 "common/beginner/E1line2@3x.png",
                                 "common/beginner/E1line1@3x.png"};
constexpr int kPictureCount = static_cast<int>(sizeof(kPictures) / sizeof(kPictures[0]));

const char* const kReward = "REWARD";
const char* const kVideo = "VIDEO";
const char* const kAskForHeart = "Watch the advertisement to get \"red heart\"?";
const char* const kAllHearts = "You have collected all the \"red hearts\"!";

std::string text(const std::string& key) { return Localization::getInstance()->getLocalizationString(key); }

UserData* store() { return UserData::getInstance(); }

void cacheIfNeeded(const char* placement) {
  Ads* ads = Ads::getInstance();
  if (!ads->isAdsLoaded(placement)) ads->cacheAds(placement);
}

void cacheRewardedAds() {
  cacheIfNeeded(kReward);
  cacheIfNeeded(kVideo);
}

platform::RelativeLayoutParameter* aligned(platform::RelativeLayoutParameter::Align align) {
  auto* parameter = platform::RelativeLayoutParameter::create();
  parameter->setAlign(align);
  return parameter;
}

}  // namespace

// ---- making ----

void BeginnerMapScene::preload(std::function<void()> done) {
  // Each callback keeps its own copy of done, so it outlives this call. They share
  // preload_counter, and whichever picture finishes last makes the call.
  for (const char* picture : kPictures) {
    platform::TextureCache::getInstance().addImageAsync(picture, [done](platform::Texture2D*) {
      // With 13 pictures the first twelve callbacks see 0 to 11 and return; the thirteenth sees
      // 12. The counter goes back to 0 before done runs, so done may itself start another preload.
      if (preload_counter++ < kPictureCount - 1) return;
      preload_counter = 0;
      if (done) done();
    });
  }
}

BeginnerMapScene* BeginnerMapScene::create() { return platform::createAndInit<BeginnerMapScene>(); }

platform::Scene* BeginnerMapScene::makeLesson(int index) { return makeLesson(index, ComputerMaker()); }

platform::Scene* BeginnerMapScene::makeLesson(int index, const ComputerMaker& computer) {
  // The index counts from 0, so index 0 makes lesson 1 and index 9 lesson 10. Only the last five
  // cases hand on the computer maker. A null result makes openLesson give the heart back.
  switch (index) {
    case 0: return BeginnerSceneL1::create();
    case 1: return BeginnerSceneL2::create();
    case 2: return BeginnerSceneL3::create();
    case 3: return BeginnerSceneL4::create();
    case 4: return BeginnerSceneL5::create();
    case 5: return PieceLessonScene::createWithComputer<BeginnerSceneL6>(computer);
    case 6: return PieceLessonScene::createWithComputer<BeginnerSceneL7>(computer);
    case 7: return PieceLessonScene::createWithComputer<BeginnerSceneL8>(computer);
    case 8: return PieceLessonScene::createWithComputer<BeginnerSceneL9>(computer);
    case 9:
      return BeginnerSceneL10::createWithComputer(BeginnerSceneL10::HUMAN, BeginnerSceneL10::COMPUTER, -1, "",
                                                  computer);
    default: return nullptr;
  }
}

bool BeginnerMapScene::init() {
  if (!UIScene::init()) return false;
  const Size visible = getVisibleSize();
  const Point origin = getVisibleOrigin();
  if (platform::Sprite* background = platform::Sprite::create("common/beginner/E2bg.png")) {
    background->setAnchorPoint(Point(0.5f, 0.5f));
    background->setPosition(origin.x + visible.width / 2, origin.y + visible.height / 2);
    addChild(background, -1);
  }

  const int progress = UserInfo::getInstance()->getBeginnerProgress();
  _refillPeriod = REFILL_SECONDS;
  _maximum = MAX_HEARTS;
  // A damaged store cannot hand out hearts beyond the maximum.
  _hearts = std::min(std::max(store()->getIntegerForKey(STARS_KEY, MAX_HEARTS), 0), _maximum);
  platform::Log::write("BeginnerMapScene.stars get %d", _hearts);

  _map = BeginnerMap::create(LESSONS);
  if (_map == nullptr) return false;
  _map->addClickEventListener([this](int index) { onLessonClicked(index); });
  _map->setAnchorPoint(Point(0, 0));
  _map->setPosition(origin);
  addChild(_map);
  _map->jumpToProgress(progress);
  _map->setProgress(progress);

  buildHeartBoard();
  // onEnterScene, onExitScene and the heart methods use both texts without a check, so a scene
  // lacking either must fail here.
  if (_heartLabel == nullptr || _countdown == nullptr) return false;
  addExitButton();
  setOnEnterCallback([this]() { onEnterScene(); });
  setOnExitCallback([this]() { onExitScene(); });
  return true;
}

void BeginnerMapScene::buildHeartBoard() {
  _heartBoard = platform::RelativeBox::create();
  platform::RelativeBox* row = platform::RelativeBox::create();
  _heartLabel = platform::Text::create("0/0", "", 80);
  _countdown = TimerText::create("00:00", "", 48);
  if (_heartBoard == nullptr || row == nullptr || _heartLabel == nullptr || _countdown == nullptr) return;

  _heartBoard->setBackGroundImage("common/beginner/E1starboard@3x.png");
  _heartBoard->setContentSize(_heartBoard->getBackGroundImageTextureSize());
  const platform::Rect safe = Director::getInstance().getSafeAreaRect();
  _heartBoard->setAnchorPoint(Point(0, 1));
  _heartBoard->setPosition(safe.origin.x, safe.origin.y + safe.size.height);
  _heartBoard->setTouchEnabled(true);
  _heartBoard->addClickEventListener([this](platform::Widget*) { onHeartBoardClicked(); });
  addChild(_heartBoard);

  _heartLabel->setTextColor(platform::Color(231, 204, 143));
  _countdown->setTextColor(platform::Color(189, 166, 115));
  // The placeholders have as many characters as the real texts, such as 3/3 and 15:00, so the row
  // is measured once. The 30 is the gap left between the two.
  const Size label = _heartLabel->getContentSize();
  const Size clock = _countdown->getContentSize();
  row->setContentSize(Size(label.width + 30 + clock.width, std::max(label.height, clock.height)));
  _heartLabel->setLayoutParameter(aligned(platform::RelativeLayoutParameter::Align::ParentLeftCenterVertical));
  _countdown->setLayoutParameter(aligned(platform::RelativeLayoutParameter::Align::ParentRightCenterVertical));
  row->addChild(_heartLabel);
  row->addChild(_countdown);
  row->setLayoutParameter(aligned(platform::RelativeLayoutParameter::Align::CenterInParent));
  _heartBoard->addChild(row);
}

void BeginnerMapScene::addExitButton() {
  platform::Button* exit = platform::Button::create("common/menu.png");
  if (exit == nullptr) return;
  const Point origin = getVisibleOrigin();
  exit->setTitleText(text("Exit"));
  exit->setTitleFontSize(48);
  exit->setTitleColor(platform::Color(231, 204, 143));
  exit->setAnchorPoint(Point(0, 0));
  exit->setPosition(origin.x, origin.y + 20);
  exit->addClickEventListener([](platform::Widget*) { Director::getInstance().popScene(); });
  addChild(exit);
}

// ---- on and off stage ----

void BeginnerMapScene::onEnterScene() {
  // Also runs when a lesson is popped and this scene comes back, which lets the next tap open a
  // lesson again.
  _opening = false;
  const int progress = UserInfo::getInstance()->getBeginnerProgress();
  if (progress != _map->getProgress()) {
    _map->jumpToProgress(progress);
    _map->setProgress(progress);
    Firebase::getInstance()->LogEventUnlockAchievement("BeginnerMapScene" + std::to_string(progress));
  }
  // Settling comes first: it changes _hearts only in memory, and updateHearts then shows and
  // stores the result.
  settleRefill();
  updateHearts();
  Ads* ads = Ads::getInstance();
  for (const char* placement : {kReward, kVideo}) {
    // The callback stays empty until showRewardedAds sets the real one for the placement it shows.
    ads->initAds(placement, Ads::AdsCallback());
    cacheIfNeeded(placement);
  }
}

void BeginnerMapScene::onExitScene() {
  // The countdown need not go on while the scene is away: the stored start remains, and
  // settleRefill works out the time gone by. The callbacks are emptied because the one set in
  // showRewardedAds holds a pointer to this scene.
  _countdown->stopAllActions();
  Ads* ads = Ads::getInstance();
  ads->setAdsCallback(kReward, Ads::AdsCallback());
  ads->setAdsCallback(kVideo, Ads::AdsCallback());
}

// Counts the refill periods that passed since the stored start, also while
// the scene was covered or the application was not running.
void BeginnerMapScene::settleRefill() {
  long long t0 = store()->getIntegerForKey(TIME_KEY, 0);
  if (t0 == 0) return;
  const long long current = now();
  // A clock set back: the running period starts again now, rather than
  // taking hearts away or counting down more than a period.
  if (current < t0) t0 = current;
  // Only whole periods give hearts, and the remainder carries over. With a start of 1000 and a
  // time of 3000, 2000 / 900 gives 2 periods, the start moves to 2800 and the countdown begins at
  // 900 - 200 = 700 seconds.
  const long long periods = (current - t0) / _refillPeriod;
  platform::Log::write("t0:%d t1:%d n:%d", static_cast<int>(t0), static_cast<int>(current), static_cast<int>(periods));
  storeTime(t0 + periods * _refillPeriod);
  _countdown->setString("00:00");
  // The sum is limited before the cast to int, so a long absence cannot overflow it. A start still
  // stored while the hearts are full adds nothing, and spendHeart replaces it when the next heart
  // goes.
  _hearts = static_cast<int>(std::min<long long>(_maximum, _hearts + periods));
  if (_hearts < _maximum) startRefill(static_cast<unsigned>(_refillPeriod - (current - t0) % _refillPeriod));
}

// ---- hearts ----

void BeginnerMapScene::updateHearts() {
  // Must follow each change of _hearts, as no other method writes STARS_KEY.
  char label[32];
  std::snprintf(label, sizeof label, "%d/%d", _hearts, _maximum);
  _heartLabel->setString(label);
  store()->setIntegerForKey(STARS_KEY, _hearts);
  platform::Log::write("BeginnerMapScene.stars set %d", _hearts);
}

void BeginnerMapScene::spendHeart() {
  if (_hearts < 1) return;
  --_hearts;
  updateHearts();
  // Only the step down from full starts a period. Going from 3 to 2 begins one; going from 2 to 1
  // finds one running, and a new start would throw away the time already waited.
  if (_hearts != _maximum - 1) return;
  // The hearts were full: the first refill period starts now.
  storeTime(now());
  startRefill(static_cast<unsigned>(_refillPeriod));
}

void BeginnerMapScene::addHeart() {
  // A heart beyond the maximum is dropped, as when an advertisement's heart arrives after a refill
  // has filled the last place.
  if (_hearts >= _maximum) return;
  ++_hearts;
  updateHearts();
  if (_hearts < _maximum) return;
  _countdown->stopAllActions();
  _countdown->setString("00:00");
}

void BeginnerMapScene::startRefill(unsigned seconds) {
  // The length is the caller's choice: settleRefill passes what is left of a period begun earlier,
  // spendHeart the whole 900 seconds.
  _countdown->startTimer(seconds);
  _countdown->setCompletion([this]() { onRefillFinished(); });
}

void BeginnerMapScene::onRefillFinished() {
  // The heart comes first because it decides what the store keeps: 0 when the hearts are now full,
  // otherwise the present moment as the start of the next period.
  addHeart();
  storeTime(0);
  if (_hearts >= _maximum) return;
  storeTime(now());
  _countdown->startTimer(static_cast<unsigned>(_refillPeriod));
}

void BeginnerMapScene::storeTime(long long seconds) {
  store()->setIntegerForKey(TIME_KEY, static_cast<int>(seconds));
  platform::Log::write("BeginnerMapScene.time set %d", store()->getIntegerForKey(TIME_KEY, 0));
}

long long BeginnerMapScene::now() const {
  if (_clock) return _clock();
  // The stored start is compared across runs, so this needs a clock with a fixed epoch; a steady
  // clock may count from another point after a restart of the device.
  return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

// ---- lessons ----

void BeginnerMapScene::onLessonClicked(int index) {
  Sound::getInstance()->playEffect("click");
  cacheRewardedAds();
  if (_hearts < 1) {
    offerAdvertisement(kAskForHeart, true);
    return;
  }
  // One lesson at a time: a second tap while the heart flies would spend a
  // second heart and push a second lesson.
  if (_opening) return;
  // Stays set after the lesson is pushed, until onEnterScene clears it on the way back. openLesson
  // clears it itself when nothing opens.
  _opening = true;
  platform::Sprite* heart = platform::Sprite::create("common/beginner/E1star@3x.png");
  if (heart == nullptr) {
    spendHeart();
    openLesson(index);
    return;
  }
  const Size visible = getVisibleSize();
  const Point origin = getVisibleOrigin();
  heart->setAnchorPoint(Point(0, 1));
  heart->setPosition(origin.x + 150, origin.y + visible.height - 300);
  addChild(heart, 1);
  // The heart is spent as the fade starts, and the lesson opens HEART_FLIGHT seconds later.
  // Payment must come before openLesson, which gives a heart back when the lesson cannot be made.
  // index is captured by value because onLessonClicked has returned by then.
  heart->runAction(platform::Sequence::create(
      {platform::CallFunction::create([this]() { spendHeart(); }), platform::FadeOut::create(HEART_FLIGHT),
       platform::CallFunction::create([this, index]() { openLesson(index); }), platform::RemoveSelf::create()}));
}

void BeginnerMapScene::openLesson(int index) {
  if (index < 0 || index >= LESSONS) {
    _opening = false;
    return;
  }
  platform::Scene* lesson = makeLesson(index, _computerMaker);
  if (lesson == nullptr) {
    // Nothing opened, so nothing is paid.
    platform::Log::write("BeginnerMapScene: lesson %d cannot be opened", index + 1);
    // If the heart spent was the first from full, this one fills the hearts again, and addHeart
    // stops the countdown that spendHeart began.
    addHeart();
    _opening = false;
    return;
  }
  // This scene stays on the stack under the lesson, so leaving the lesson leads to onEnterScene
  // and not to a new init.
  Director::getInstance().pushScene(lesson);
}

// ---- rewarded advertisements ----

void BeginnerMapScene::onHeartBoardClicked() {
  cacheRewardedAds();
  if (_hearts < _maximum) {
    offerAdvertisement(kAskForHeart, true);
  } else {
    offerAdvertisement(kAllHearts, false);
  }
}

void BeginnerMapScene::offerAdvertisement(const std::string& key, bool withConfirm) {
  AdConfirmView* offer = AdConfirmView::create(text(key));
  if (offer == nullptr) return;
  // With full hearts no callback is set, so this popup starts no advertisement.
  if (withConfirm) offer->setConfirmCallback([this]() { showRewardedAds(); });
  addPopupChild(offer);
}

void BeginnerMapScene::showRewardedAds() {
  Ads* ads = Ads::getInstance();
  for (const char* placement : {kReward, kVideo}) {
    // REWARD is tried before VIDEO, and the first one loaded is shown, at most one per call.
    if (!ads->isAdsLoaded(placement)) continue;
    // Set before showAds, so the callback is in place when the first result arrives.
    ads->setAdsCallback(placement, [this](int code, const std::string& message) { heartAdsCallback(code, message); });
    ads->showAds(placement);
    Firebase::getInstance()->LogEventSelectContent("ADS", placement);
    return;
  }
  if (PopupMessage* message =
          PopupMessage::create(text("Network instability, please check your network and try again."), text("OK")))
    addPopupChild(message);
  Firebase::getInstance()->LogEventSelectContent("ADS", "NONE");
}

void BeginnerMapScene::heartAdsCallback(int code, const std::string&) {
  if (code == ADS_REWARDED) {
    platform::Log::write("rewarded");
    return;
  }
  if (code != ADS_HIDDEN) return;
  // Given on closing, whether or not the rewarded result came first.
  runAction(platform::Sequence::create(
      {platform::Delay::create(GRANT_DELAY), platform::CallFunction::create([this]() { addHeart(); })}));
  // Both placements are requested again at once, without asking isAdsLoaded, so that the next
  // offer can find one ready.
  Ads::getInstance()->cacheAds(kReward);
  Ads::getInstance()->cacheAds(kVideo);
}
