// The challenge map over the shipped endgame database: the preload, the
// flags and paths by progress, the lazy building of the tiles, and the road
// from a touched flag into the challenge game and back.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <vector>

#include "game/table/GameLayer.h"
#include "platform/Button.h"
#include "platform/ImageView.h"
#include "platform/Layout.h"
#include "platform/Log.h"
#include "platform/Text.h"
#include "platform/TextureCache.h"
#include "scenes/challenge/ChallengeMap.h"
#include "scenes/match/ChallengeWinView.h"
#include "services/UserInfo.h"
#include "tests/scenes/challenge/ChallengeTest.h"

using platform::LogCapture;
using platform::Point;

namespace {

constexpr float TILE = 3522;        // the tile's height on a 1080-wide screen (scale 1)
constexpr int SHIPPED_GATES = 300;  // the map group of the shipped endgate.db

// Gate i's place, from the map's layout rule (12 places a tile, zigzagging
// left, middle, right, middle).
Point place(int i) {
  const float across[4] = {0, 347, 694, 347};
  const int tile = i / 12, k = i % 12;
  return Point(198 + across[k % 4], 387 + tile * TILE + k * 293.5f);
}

class ChallengeMapTest : public ChallengeTest {
 protected:
  void preload() {
    int done = 0;
    ChallengeMapScene::preload([&done] { ++done; });
    ASSERT_TRUE(pumpUntil([&done] { return done == 1; }));
  }
  ChallengeMapScene* openMap(int progress) {
    UserInfo::getInstance()->setChallengeProgress(progress);
    if (ChallengeMapScene::_endGameClass.empty()) preload();
    ChallengeMapScene* scene = ChallengeMapScene::create();
    EXPECT_NE(scene, nullptr);
    if (scene == nullptr) return nullptr;
    scene->setComputerMaker(engine.maker());
    director().pushScene(scene);
    director().runFrames(2);
    return scene;
  }
  static int labels(ChallengeMap* map) {
    return static_cast<int>(platform::SceneInspector::findAllOf<platform::Text>(*map->getInnerLayout()).size());
  }
  static platform::Texture2D* picture(const std::string& path) {
    return platform::TextureCache::getInstance().addImage(path);
  }
  static Point centreOf(const platform::Node& node) {
    const platform::Size size = node.getContentSize();
    return node.convertToWorldSpace(Point(size.width / 2, size.height / 2));
  }
  ChallengeScene* runningGame() const { return dynamic_cast<ChallengeScene*>(director().getRunningScene()); }

  ChallengeEngine engine;
};

TEST_F(ChallengeMapTest, PreloadReadsTheGateRowsAndAppendsThemEachTime) {
  preload();
  EXPECT_EQ(ChallengeMapScene::preload_counter, 0);
  ASSERT_EQ(ChallengeMapScene::_endGameClass.size(), 2u);
  EXPECT_EQ(ChallengeMapScene::_endGameClass[0].level, 1);              // the group of the map's sub-gates
  EXPECT_EQ(ChallengeMapScene::_endGameClass[0].flags, SHIPPED_GATES);  // its number of gates
  for (const char* path : ChallengeMapScene::PRELOAD) EXPECT_NE(picture(path), nullptr) << path;

  preload();
  EXPECT_EQ(ChallengeMapScene::_endGameClass.size(), 4u);
  ChallengeMapScene* scene = ChallengeMapScene::create();
  ASSERT_NE(scene, nullptr);
  EXPECT_EQ(scene->getMap()->getCount(), SHIPPED_GATES);
}

TEST_F(ChallengeMapTest, WithoutGateRowsThereIsNoMap) {
  LogCapture log;
  EXPECT_EQ(ChallengeMapScene::create(), nullptr);
  EXPECT_TRUE(log.contains("ChallengeMapScene: no gate to show"));
}

TEST_F(ChallengeMapTest, ProgressZeroShowsOnlyTheFirstRedFlagAtTheBottom) {
  ChallengeMapScene* scene = openMap(0);
  ASSERT_NE(scene, nullptr);
  ChallengeMap* map = scene->getMap();
  EXPECT_EQ(map->getTileSize().width, 1080);
  EXPECT_EQ(map->getTileSize().height, TILE);
  EXPECT_FLOAT_EQ(map->getInnerLayout()->getContentSize().height, (SHIPPED_GATES + 2.0f) / 12 * TILE);
  ASSERT_EQ(map->getRedFlags().size(), 1u);
  EXPECT_EQ(map->getRedFlags()[0]->getTag(), 0);
  EXPECT_EQ(map->getRedFlags()[0]->getPosition(), place(0));
  EXPECT_EQ(map->getRedFlags()[0]->getAnchorPoint(), Point(0.5f, 0));
  EXPECT_TRUE(map->getPaths().empty());
  for (int gate = 1; gate < 30; ++gate) EXPECT_EQ(map->getFlag(gate), nullptr) << gate;
  EXPECT_EQ(map->getInnerContainerPosition().y, 0);
  EXPECT_EQ(scene->getExitButton()->getTitleText(), text("Exit"));
}

TEST_F(ChallengeMapTest, ProgressTwelveFlagsTheFirstTileAndPutsTheRedFlagOnTheSecond) {
  ChallengeMapScene* scene = openMap(12);
  ASSERT_NE(scene, nullptr);
  ChallengeMap* map = scene->getMap();
  ASSERT_EQ(map->getRedFlags().size(), 1u);
  EXPECT_EQ(map->getRedFlags()[0]->getTag(), 12);
  EXPECT_EQ(map->getRedFlags()[0]->getPosition(), place(12));
  ASSERT_EQ(map->getPaths().size(), 12u);
  for (int gate = 0; gate < 12; ++gate) {
    platform::Button* flag = map->getFlag(gate);
    ASSERT_NE(flag, nullptr) << gate;
    EXPECT_EQ(flag->getNormalTexture(), picture(ChallengeMap::GREEN_FLAG)) << gate;
    const Point mid((place(gate).x + place(gate + 1).x) / 2, (place(gate).y + place(gate + 1).y) / 2);
    EXPECT_EQ(map->getPaths().at(gate)->getPosition(), mid) << gate;
  }
  // Gate 12's path leads on to gate 13 with the table's last picture.
  EXPECT_EQ(map->getPaths().at(11)->getTexture(), picture("common/map/C1line1@3x.png"));
  EXPECT_EQ(map->getPaths().at(0)->getTexture(), picture("common/map/C1line2@3x.png"));
  // Gate 13 is in the middle of the view.
  const float viewBottom = -map->getInnerContainerPosition().y;
  EXPECT_NEAR(place(12).y - viewBottom, 960, 1);
}

TEST_F(ChallengeMapTest, ProgressAtTheCountFlagsEveryGateOnceScrolledThrough) {
  preload();
  ChallengeMapScene::_endGameClass[0].flags = 30;  // a map of 30 gates, all of them won
  ChallengeMapScene* scene = openMap(30);
  ASSERT_NE(scene, nullptr);
  ChallengeMap* map = scene->getMap();
  EXPECT_TRUE(map->getRedFlags().empty());
  // Scrolled to the top, where the last gates are.
  EXPECT_EQ(map->getInnerContainerPosition().y, 1920 - map->getInnerLayout()->getContentSize().height);
  EXPECT_NE(map->getFlag(29), nullptr);
  EXPECT_EQ(map->getFlag(0), nullptr) << "the bottom tile is not built yet";
  map->jumpToBottom();
  director().step();
  for (int gate = 0; gate < 30; ++gate) EXPECT_NE(map->getFlag(gate), nullptr) << gate;
  EXPECT_EQ(map->getPaths().size(), 30u);
}

TEST_F(ChallengeMapTest, TilesAreBuiltOnlyWhenTheContentMovedFarEnough) {
  // Sixty gates: six tiles, of which only those around the view are built.
  ChallengeMap* map = ChallengeMap::create(60);
  ASSERT_NE(map, nullptr);
  root->addChild(map);
  map->jumpToBottom();
  EXPECT_EQ(map->getTiles().size(), 2u);
  EXPECT_EQ(labels(map), 24);
  // Less than 20: not even a look.
  LogCapture log;
  map->setInnerContainerPosition(Point(0, -15));
  EXPECT_TRUE(log.lines().empty());
  // A whole tile up: the next tile comes with its labels.
  map->setInnerContainerPosition(Point(0, -(TILE + 10)));
  EXPECT_EQ(log.lines(), std::vector<std::string>{"addMap 2"});
  EXPECT_EQ(map->getTiles().size(), 3u);
  EXPECT_EQ(labels(map), 36);
  EXPECT_EQ(map->getTiles().at(2)->getPosition(), Point(0, 2 * TILE));
}

// Walked from the bottom to the top a tile at a time, every gate of the map
// has its plate and its number on its own place, the last gate of each tile
// (standing over the tile's top edge) as well as the first of the next, and
// no plate stands where there is no gate: not past the last gate, whose
// tile reaches on above it.
TEST_F(ChallengeMapTest, EveryGateStandsOnItsPlateWithItsNumberAndNoPlateWithoutAGate) {
  platform::Texture2D* plateTexture = picture(ChallengeMap::PLATE_PICTURE);
  ASSERT_NE(plateTexture, nullptr);
  for (int count : {SHIPPED_GATES, 24, 13, 5}) {
    ChallengeMap* map = ChallengeMap::create(count);
    ASSERT_NE(map, nullptr);
    root->addChild(map);
    map->jumpToBottom();
    const float top = map->getInnerLayout()->getContentSize().height - 1920;
    for (float y = 0; y < top + TILE; y += TILE / 2) map->setInnerContainerPosition(Point(0, -std::min(y, top)));
    ASSERT_EQ(static_cast<int>(map->getTiles().size()), map->getTileCount()) << count;

    std::map<int, std::vector<platform::ImageView*>> plates;
    for (platform::ImageView* image : platform::SceneInspector::findAllOf<platform::ImageView>(*map->getInnerLayout()))
      if (image->getTexture() == plateTexture) plates[image->getTag()].push_back(image);
    std::map<int, int> numbers;
    for (platform::Text* label : platform::SceneInspector::findAllOf<platform::Text>(*map->getInnerLayout()))
      for (int gate = 0; gate < count; ++gate)
        if (label->getPosition() == place(gate)) ++numbers[gate];

    EXPECT_EQ(static_cast<int>(plates.size()), count) << count << " gates";
    for (int gate = 0; gate < count; ++gate) {
      EXPECT_EQ(numbers[gate], 1) << "gate " << gate + 1 << " of " << count;
      ASSERT_EQ(plates[gate].size(), 1u) << "gate " << gate + 1 << " of " << count;
      const platform::ImageView* plate = plates[gate][0];
      EXPECT_EQ(plate->getPosition(), place(gate)) << "gate " << gate + 1;
      // Drawn over every tile, also the one above its own.
      EXPECT_GT(plate->getLocalZOrder(), map->getTiles().begin()->second->getLocalZOrder()) << gate + 1;
      // The flag's foot and the number's top lie on the stone.
      const platform::Rect box = plate->getBoundingBox();
      EXPECT_TRUE(box.containsPoint(place(gate))) << "gate " << gate + 1;
      EXPECT_GE(box.getMinY(), 0) << "gate " << gate + 1;
    }
    root->removeChild(map);
  }
}

TEST_F(ChallengeMapTest, TouchingTheRedFlagOpensItsGate) {
  ChallengeMapScene* scene = openMap(0);
  ASSERT_NE(scene, nullptr);
  LogCapture log;
  platform::TouchScript::tapNode(*scene->getMap()->getRedFlags()[0]);
  EXPECT_FALSE(scene->isClickEnabled());
  settle();
  ChallengeScene* game = runningGame();
  ASSERT_NE(game, nullptr);
  const EndGameData::EndGameItem first = shippedGate(0);
  EXPECT_EQ(game->getGateNumber(), 1);
  EXPECT_EQ(game->getBoard()->getStartFen(), first.data.fen);
  EXPECT_TRUE(log.contains("Challenge: " + first.data.SubTitle + " [" + first.data.fen + "]"));
}

TEST_F(ChallengeMapTest, TwoQuickTouchesOpenOnlyTheFirstGate) {
  ChallengeMapScene* scene = openMap(3);
  ASSERT_NE(scene, nullptr);
  LogCapture log;
  // A green flag (a gate already won) and then the red one, in one frame.
  const Point green = centreOf(*scene->getMap()->getFlag(1));
  const Point red = centreOf(*scene->getMap()->getFlag(3));
  platform::TouchScript::touchDown(green);
  platform::TouchScript::touchUp(green);
  platform::TouchScript::touchDown(red, 1);
  platform::TouchScript::touchUp(red, 1);
  director().step();
  EXPECT_TRUE(log.contains("ChallengeMapScene: repeat press !"));
  settle();
  ASSERT_NE(runningGame(), nullptr);
  EXPECT_EQ(runningGame()->getGateNumber(), 2);
  EXPECT_EQ(log.count("Challenge: " + shippedGate(1).data.SubTitle + " [" + shippedGate(1).data.fen + "]"), 1);
}

TEST_F(ChallengeMapTest, LeavingBeforeTheRowsAreReadOpensNothing) {
  ChallengeMapScene* scene = openMap(0);
  ASSERT_NE(scene, nullptr);
  // The flag and Exit in the same frame: the rows arrive after the map left.
  const Point flag = centreOf(*scene->getMap()->getRedFlags()[0]);
  const Point exit = centreOf(*scene->getExitButton());
  platform::TouchScript::touchDown(flag);
  platform::TouchScript::touchUp(flag);
  platform::TouchScript::touchDown(exit, 1);
  platform::TouchScript::touchUp(exit, 1);
  director().step();
  settle();
  EXPECT_EQ(director().getRunningScene(), root);
}

TEST_F(ChallengeMapTest, AFlagWithoutASubGateRowKeepsTheMap) {
  preload();
  ChallengeMapScene::_endGameClass[0].flags = SHIPPED_GATES + 2;  // more gates than the group has rows
  ChallengeMapScene* scene = openMap(SHIPPED_GATES + 1);
  ASSERT_NE(scene, nullptr);
  LogCapture log;
  platform::TouchScript::tapNode(*scene->getMap()->getRedFlags()[0]);
  settle();
  EXPECT_EQ(director().getRunningScene(), scene);
  EXPECT_TRUE(log.contains("ChallengeMapScene: no sub-gate " + std::to_string(SHIPPED_GATES + 1)));
  EXPECT_TRUE(scene->isClickEnabled());
}

// The whole road with the built-in engine: the first gate opened from the
// map, mated in one by touches, closed, and the map moves its red flag.
TEST_F(ChallengeMapTest, WinningTheFirstGateMovesTheRedFlag) {
  ChallengeMapScene* scene = openMap(0);
  ASSERT_NE(scene, nullptr);
  scene->setComputerMaker(nullptr);
  platform::TouchScript::tapNode(*scene->getMap()->getRedFlags()[0]);
  settle();
  ChallengeScene* game = runningGame();
  ASSERT_NE(game, nullptr);
  ASSERT_NE(game->getComputer(), nullptr);
  EXPECT_EQ(game->getComputer()->getThinkTime(), 3);

  // Chariot and cannon: e6f6 checks over the advisor on f7; the general's
  // own advisors hold e8 and f7, the chariot on a9 the back rank.
  tapMove(game->getBoard(), "e6f6");
  ASSERT_TRUE(pumpUntil([&] { return !platform::SceneInspector::findAllOf<ChallengeWinView>(*game).empty(); }));
  EXPECT_EQ(UserInfo::getInstance()->getChallengeProgress(), 1);

  LogCapture log;
  platform::TouchScript::tapNode(*buttonTitled(*game, text("Close")));
  director().runFrames(3);
  ASSERT_EQ(director().getRunningScene(), scene);
  ASSERT_EQ(scene->getMap()->getRedFlags().size(), 1u);
  EXPECT_EQ(scene->getMap()->getRedFlags()[0]->getTag(), 1);
  EXPECT_EQ(scene->getMap()->getFlag(0)->getNormalTexture(), picture(ChallengeMap::GREEN_FLAG));
  EXPECT_TRUE(log.contains("analytics: LogEventLevelUp(1, ChallengeScene)"));
  EXPECT_TRUE(scene->isClickEnabled());
}

TEST_F(ChallengeMapTest, ExitGoesBack) {
  ChallengeMapScene* scene = openMap(0);
  ASSERT_NE(scene, nullptr);
  platform::TouchScript::tapNode(*scene->getExitButton());
  director().runFrames(2);
  EXPECT_EQ(director().getRunningScene(), root);
}

}  // namespace
