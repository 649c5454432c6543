/*
 * Shows the gates of one endgame group on a scrolling map and opens the game of the gate that is
 * touched. The static preload fills the static rows that init reads, so it has to finish before a
 * scene is created. A touch travels from the map to onGateClick, which has the group's rows read
 * on a worker, and on to onSubGates, which pushes the game. _clickEnabled guards that trip: it
 * drops at the touch and rises when the scene is entered again or when no game could be opened.
 */
#include "scenes/challenge/ChallengeMapScene.h"

#include <memory>
#include <string>

#include "platform/Button.h"
#include "platform/Color.h"
#include "platform/Director.h"
#include "platform/Log.h"
#include "platform/RefPtr.h"
#include "platform/TaskPool.h"
#include "platform/TextureCache.h"
#include "scenes/challenge/ChallengeMap.h"
#include "services/Firebase.h"
#include "services/Localization.h"
#include "services/Sound.h"
#include "services/UserInfo.h"

using platform::Point;

std::vector<EndGameData::EndGameClass> ChallengeMapScene::_endGameClass;
int ChallengeMapScene::preload_counter = 0;

// The length is fixed by PRELOAD_PICTURES, which is also the count that preload waits for. A
// shorter list would still compile and leave null pointers at its end, so change both together.
const char* const ChallengeMapScene::PRELOAD[PRELOAD_PICTURES] = {
    "common/map/C1map.jpg",       "common/map/C1line2@3x.png",      "common/map/C1line3@3x.png",
    "common/map/C1line4@3x.png",  "common/map/C1line5@3x.png",      "common/map/C1line6@3x.png",
    "common/map/C1line7@3x.png",  "common/map/C1line8@3x.png",      "common/map/C1line9@3x.png",
    "common/map/C1line10@3x.png", "common/map/C1line11@3x.png",     "common/map/C1line12@3x.png",
    "common/map/C1line1@3x.png",  "common/map/C1flag_green@3x.png", "common/map/C1flag_red@3x.png"};

// Requests all pictures at once and lets the last answer carry on: of 15 callbacks the first 14
// return early, and the fifteenth queues the query. The texture argument is ignored, so the
// counter tells how many loads have answered, not what they gave.
void ChallengeMapScene::preload(std::function<void()> done) {
  for (const char* picture : PRELOAD) {
    platform::TextureCache::getInstance().addImageAsync(picture, [done](platform::Texture2D*) {
      if (++preload_counter < PRELOAD_PICTURES) return;
      // Back to zero, so that a later preload counts its own pictures from the start.
      preload_counter = 0;
      // The rows are appended, never replaced: only the first one is read.
      platform::TaskPool::getInstance().enqueue(
          platform::TaskPool::Queue::InputOutput,
          []() { EndGameData::getInstance()->queryEndGameClass(_endGameClass); },
          [done]() {
            if (done) done();
          });
    });
  }
}

ChallengeMapScene* ChallengeMapScene::create() { return platform::createAndInit<ChallengeMapScene>(); }

bool ChallengeMapScene::init() {
  if (!Scene::init()) return false;
  if (_endGameClass.empty()) {
    platform::Log::write("ChallengeMapScene: no gate to show");
    return false;
  }
  const EndGameData::EndGameClass first = _endGameClass.front();
  const int progress = UserInfo::getInstance()->getChallengeProgress();
  platform::Director& director = platform::Director::getInstance();
  const Point origin = director.getVisibleOrigin();

  _map = ChallengeMap::create(first.flags);
  if (_map == nullptr) return false;
  const int group = first.level;
  // The group is captured by value, since `first` is a local that is gone by the time a flag is
  // touched.
  _map->addClickEventListener([this, group](int gate) { onGateClick(gate, group); });
  _map->setAnchorPoint(Point(0, 0));
  _map->setPosition(origin);
  addChild(_map);
  _map->setProgress(progress);
  _map->jumpToProgress(progress);

  _exitButton = platform::Button::create("common/menu.png");
  if (_exitButton == nullptr) return false;
  _exitButton->setTitleText(Localization::getInstance()->getLocalizationString("Exit"));
  _exitButton->setTitleFontSize(48);
  _exitButton->setTitleColor(platform::Color(231, 204, 143));
  _exitButton->setAnchorPoint(Point(0, 0));
  _exitButton->setPosition(origin.x, origin.y + 20);
  _exitButton->addClickEventListener([](platform::Widget*) { platform::Director::getInstance().popScene(); });
  addChild(_exitButton);

  // Touches are refused until the enter callback allows them, and the exit callback refuses them
  // again.
  _clickEnabled = false;
  setOnEnterCallback([this]() { onEnterScene(); });
  setOnExitCallback([this]() { _clickEnabled = false; });
  return true;
}

// Runs on the first entry too, where the map normally has the stored progress from init already
// and the early return applies. If a won game has raised the progress from 4 to 5, the flag and
// the view move and the level-up is logged. With unchanged progress the map keeps its scroll
// position.
void ChallengeMapScene::onEnterScene() {
  _clickEnabled = true;
  const int progress = UserInfo::getInstance()->getChallengeProgress();
  if (progress == _map->getProgress()) return;
  _map->setProgress(progress);
  _map->jumpToProgress(progress);
  Firebase::getInstance()->LogEventLevelUp(progress, "ChallengeScene");
}

void ChallengeMapScene::onGateClick(int gate, int group) {
  if (!_clickEnabled) {
    platform::Log::write("ChallengeMapScene: repeat press !");
    return;
  }
  _clickEnabled = false;
  Sound::getInstance()->playEffect("click");
  // Shared by both lambdas: the worker fills the vector and the answer reads it afterwards, when
  // this function has already returned.
  auto items = std::make_shared<std::vector<EndGameData::EndGameItem>>();
  // The map is held until the answer is in, so that it can tell whether it
  // was left meanwhile.
  platform::RefPtr<ChallengeMapScene> self(this);
  platform::TaskPool::getInstance().enqueue(
      platform::TaskPool::Queue::InputOutput,
      [items, group]() { EndGameData::getInstance()->queryEndGameItem(group, *items); },
      [self, items, gate]() { self->onSubGates(gate, *items); });
}

void ChallengeMapScene::onSubGates(int gate, const std::vector<EndGameData::EndGameItem>& items) {
  // Left by Exit while the rows were read: the game would open over the menu.
  if (!isRunning()) return;
  // The map's gate count comes from the Gate row, the items from a separate query, so the index
  // can lie past the end. With 10 items, gate 9 is the last one accepted; gate 10 only turns
  // touches on again.
  if (gate < 0 || gate >= static_cast<int>(items.size())) {
    platform::Log::write("ChallengeMapScene: no sub-gate %d", gate);
    _clickEnabled = true;
    return;
  }
  const EndGameData::EndGameItem& item = items[static_cast<size_t>(gate)];
  ChallengeScene* scene = ChallengeScene::createWithComputer(item, _computerMaker);
  if (scene == nullptr) {
    _clickEnabled = true;  // nothing was pushed: the map stays and takes touches
    return;
  }
  // _clickEnabled stays false after the push; onEnterScene sets it when the map comes back.
  platform::Director::getInstance().pushScene(scene);
  platform::Log::write("Challenge: %s [%s]", item.data.SubTitle.c_str(), item.data.fen.c_str());
}
