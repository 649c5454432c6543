/*
 * Plays a whole game from an opening that lacks some of one side's pieces. The static makers store
 * the computer maker in the flow and then call init, which settles roles, level and position, lets
 * a kept game override roles and level, and passes the result to TableFlow::build. The lambdas set
 * up in game() give the flow its level menu, popups, level changes and next scene.
 */
#include "scenes/beginner/BeginnerSceneL10.h"

#include <algorithm>
#include <vector>

#include "game/table/Board.h"
#include "game/table/GameEvents.h"
#include "platform/Log.h"
#include "platform/RefPtr.h"
#include "scenes/match/BeginnerDrawView.h"
#include "scenes/match/BeginnerLevelMenu.h"
#include "scenes/match/BeginnerLoseView.h"
#include "scenes/match/BeginnerWinView.h"
#include "scenes/match/MatchEvents.h"
#include "scenes/match/TableMaker.h"
#include "services/UserData.h"
#include "services/UserInfo.h"
#include "ui/DeferredReset.h"
#include "ui/UiEvents.h"

using platform::Point;

namespace {

// The order matters: kTurnItems counts the take-back and the hint, which must stay the first two
// entries.
const std::vector<TableMenu::Item> kMenu = {{"regret", GameEvents::REGRET},
                                            {"tip", MatchEvents::TIP},
                                            {"resign", GameEvents::RESIGN},
                                            {"again", UiEvents::RESET},
                                            {"level", MatchEvents::LEVEL}};
constexpr int kTurnItems = 2;  // take-back and hint: only on the player's turn

// Squares taken off the opening, by beginner level: red's and black's.
struct Handicap {
  const char* red;
  const char* black;
};
// Indexed by level, from six squares at level 0 down to one at level 5; level 6 has no row and so
// no handicap.
const Handicap kHandicaps[] = {
    {"a0i0b0h0b2h2", "i9a9h9b9h7b7"},
    {"a0i0b0h0b2", "i9a9h9b9h7"},
    {"a0i0b0b2", "i9a9h9h7"},
    {"a0b0b2", "i9h9h7"},
    {"a0b0", "i9h9"},
    {"a0", "i9"},
};

bool isRole(int value) { return value == BeginnerSceneL10::HUMAN || value == BeginnerSceneL10::COMPUTER; }

}  // namespace

// ---- handicap ----

std::string BeginnerSceneL10::handicapFor(int level, bool redHandicapped) {
  if (level < 0 || level >= static_cast<int>(sizeof(kHandicaps) / sizeof(kHandicaps[0]))) return "";
  return redHandicapped ? kHandicaps[level].red : kHandicaps[level].black;
}

std::string BeginnerSceneL10::handicapFen(int level, bool redHandicapped) {
  platform::RefPtr<Board> board(Board::createWithFen(Board::START_FEN, PieceType::SHADOW));
  if (!board) return Board::START_FEN;
  const std::string squares = handicapFor(level, redHandicapped);
  // Takes two characters per square: "b2" gives column 1, row 2. Testing i + 1 < size() also skips
  // an empty list, where size() - 1 would wrap round.
  for (size_t i = 0; i + 1 < squares.size(); i += 2)
    board->removePiece(Point(static_cast<float>(squares[i] - 'a'), static_cast<float>(squares[i + 1] - '0')));
  return board->getFen();
}

// ---- making ----

BeginnerSceneL10* BeginnerSceneL10::create(Role red, Role black, int level, const std::string& fen) {
  return createWithComputer(red, black, level, fen, ComputerMaker());
}

BeginnerSceneL10* BeginnerSceneL10::createWithComputer(Role red, Role black, int level, const std::string& fen,
                                                       ComputerMaker maker) {
  return TableMaker::make<BeginnerSceneL10>([&](BeginnerSceneL10* scene) {
    // init builds the table through the flow, so the maker has to be in place before it runs.
    scene->_flow.setComputerMaker(std::move(maker));
    return scene->init(red, black, level, fen);
  });
}

BeginnerSceneL10::~BeginnerSceneL10() { platform::Log::write("~BeginnerSceneL10"); }

bool BeginnerSceneL10::init(Role red, Role black, int level, const std::string& fen) {
  if (!UIScene::init()) return false;
  if (!isRole(red) || !isRole(black)) return false;
  _redRole = red;
  _blackRole = black;
  _level = level < 0 ? UserInfo::getInstance()->getBeginnerUserLevel() : level;
  std::string position = fen;
  // Red gives up pieces only when the computer is red and a human is black; every other pairing
  // takes them from black.
  if (position.empty()) position = handicapFen(_level, _redRole == COMPUTER && _blackRole == HUMAN);
  const KeptGame kept = _flow.readKept();
  // A kept game replaces the roles and level the caller asked for. This must come before
  // isHumanBlack() below, which reads the roles.
  if (kept.found) {
    _redRole = static_cast<Role>(kept.row.roleWhite);
    _blackRole = static_cast<Role>(kept.row.roleBlack);
    _level = kept.row.level;
  }
  return _flow.build(position, isHumanBlack(), kept);
}

// Called from the initializer of _flow, before init has run, so roles and level are read inside
// lambdas when needed and not copied here.
TableFlow::Game BeginnerSceneL10::game() {
  TableFlow::Game game;
  game.owner = "BeginnerSceneL10";
  game.content = "BeginnerScene";
  game.computerLevel = 0;  // the beginner level acts through the handicap alone
  game.enemyHeader = ComputerTable::header<BeginnerEnemyHeaderView>;
  game.selfHeader = ComputerTable::header<SelfHeaderView>;
  // Kept only when a move was played: a finished game resumed would be
  // over at once, and an untouched one is the next new game anyway.
  game.keptKind = UserData::SAVE_BEGINNER_RUNNING;
  game.keepWhen = TableFlow::KeepWhen::MOVED;
  game.keptLevel = [this]() { return _level; };
  game.menu = kMenu;
  game.turnItems = kTurnItems;
  game.levelMenu = []() -> platform::Node* {
    return BeginnerLevelMenu::create(UserInfo::getInstance()->getBeginnerUserLevel());
  };
  game.changeLevel = [this](int chosen) {
    // A choice outside the range is clamped, so -1 becomes 0. The level is also stored because
    // next passes -1, which makes init read the stored value.
    _level = std::min(std::max(chosen, 0), UserInfo::MAX_BEGINNER_USER_LEVEL);
    UserInfo::getInstance()->setBeginnerUserLevel(_level);
    // The level menu is still in its handler: the new game starts next frame.
    DeferredReset::post();
    return _level;
  };
  game.hintMiss = TableFlow::HintMiss::TABLE_REFUSES;
  game.switchesSides = true;
  game.popups = {[]() -> GameOverView* { return BeginnerDrawView::create(); },
                 []() -> GameOverView* { return BeginnerWinView::create(); },
                 []() -> GameOverView* { return BeginnerLoseView::create(); }};
  game.next = [this](bool exchanged) -> UIScene* {
    // With exchanged sides, human red against computer black becomes computer red against human
    // black; the empty FEN then makes init take the pieces from red.
    return createWithComputer(exchanged ? _blackRole : _redRole, exchanged ? _redRole : _blackRole, -1, "",
                              _flow.getComputerMaker());
  };
  return game;
}
