/*
 * Builds one research scene from made-up data and runs it as the application's first scene. The
 * name given at construction picks a builder, which creates the scene and, for the states that
 * need it, attaches timed steps that act once the scene runs. The fight scenes start from a short
 * record saved to text, the editor from pieces placed directly, and the lists from rows written to
 * the shared user store. A builder that returns null makes the launch fail.
 */
#include "tools/research-gallery/ResearchGalleryApplication.h"

#include <functional>
#include <vector>

#include "platform/CallFunction.h"
#include "platform/Delay.h"
#include "platform/Director.h"
#include "platform/FileUtils.h"
#include "platform/HostDevice.h"
#include "platform/Log.h"
#include "platform/Sequence.h"
#include "records/XQJsonFile.h"
#include "records/XQNode.h"
#include "scenes/research/ResearchEvents.h"
#include "scenes/research/ResearchFightScene.h"
#include "scenes/research/ResearchMenuScene.h"
#include "scenes/research/ResearchScene.h"
#include "scenes/research/ResearchSetting.h"
#include "services/UserData.h"

using platform::Director;

namespace {

// A short opening; with `alternatives`, two more answers to red's first move.
std::string demoRecord(bool alternatives) {
  XQJsonFile book;
  book.getHeader().texts[XQHeader::FEN] = Board::START_FEN;
  // Each move is a start and an end point, file letter then rank digit: "h2e2" goes from file h,
  // rank 2 to file e on the same rank.
  for (const char* move : {"h2e2", "h9g7", "h0g2", "i9h9"}) book.addStep(new XQNode(move, ""));
  // Adding moves leaves the book at the end of the line, so it is rewound and advanced one step.
  // The alternatives are added from that early point and not after the fourth move.
  book.reset();
  book.nextStep();
  if (alternatives) {
    book.addAltStep(new XQNode("b2e2", ""));
    book.addAltStep(new XQNode("h0g2", ""));
  }
  return book.save();
}

// Wraps the record as a research save of level 3. The name is left unset here; makeList fills it
// in and replaces the type for its rows.
UserData::SaveElement demoElement(bool alternatives = false) {
  UserData::SaveElement e;
  e.type = UserData::SAVE_RESEARCH;
  e.level = 3;
  e.content = demoRecord(alternatives);
  return e;
}

// Runs the steps one after the other, `gap` seconds apart, on the scene.
void script(platform::Node* scene, const std::vector<std::function<void()>>& steps, float gap = 0.6f) {
  // Each step becomes a delay followed by a call, so three steps with the default gap run about
  // 0.6, 1.2 and 1.8 seconds after the start. The gaps add up because the sequence plays its
  // actions in turn.
  std::vector<platform::Action*> actions;
  for (const auto& step : steps) {
    actions.push_back(platform::Delay::create(gap));
    actions.push_back(platform::CallFunction::create(step));
  }
  if (!actions.empty()) scene->runAction(platform::Sequence::create(actions));
}

// Goes through the director's dispatcher by event name, so the scripted steps need no pointer to
// the scene they drive.
void dispatch(const char* name) { Director::getInstance().getEventDispatcher().dispatchCustomEvent(name); }

platform::Scene* makeAnalysis(bool chooser) {
  ResearchFightScene* scene = ResearchFightScene::create(demoElement(chooser));
  if (scene == nullptr) return nullptr;
  // The record with alternatives gets a single NEXT, while the plain one is advanced three times
  // through its four moves.
  if (chooser) {
    script(scene, {[] { dispatch(ResearchEvents::NEXT); }});
  } else {
    script(scene, {[] { dispatch(ResearchEvents::NEXT); }, [] { dispatch(ResearchEvents::NEXT); },
                   [] { dispatch(ResearchEvents::NEXT); }});
  }
  return scene;
}

platform::Scene* makeSetting() {
  ResearchFightScene* scene = ResearchFightScene::create(demoElement());
  if (scene == nullptr) return nullptr;
  // The popup is added by a timed step and not during creation, so the scene is already running
  // when it appears. Its result callback is empty: a choice made in the popup changes nothing
  // here.
  script(scene, {[scene] {
           scene->addPopupChild(ResearchSetting::create(FightScene::HUMAN, FightScene::COMPUTER, 3,
                                                        [](FightScene::Role, FightScene::Role, int) {}));
         }});
  return scene;
}

platform::Scene* makeEditor() {
  ResearchScene* scene = ResearchScene::create();
  if (scene == nullptr) return nullptr;
  // A few pieces set up as the panels would put them.
  struct Placed {
    char letter;
    int file, rank;
  };
  // Each entry is letter, file and rank. Upper case belongs to red and lower case to black, so
  // {'n', 2, 7} is a black piece at point (2, 7).
  const Placed placed[] = {{'R', 0, 6}, {'C', 4, 2}, {'P', 6, 4}, {'n', 2, 7}, {'p', 4, 5}, {'a', 3, 9}};
  for (const Placed& p : placed) {
    Piece* piece = Piece::create(p.letter, PieceType::SHADOW);
    // In ASCII the lower-case letters sort after the upper-case ones, so one comparison tells the
    // sides apart.
    PiecePannel* pannel = p.letter >= 'a' ? scene->getBlackPannel() : scene->getRedPannel();
    // The side's panel gives the piece up before the board receives it, so the two account for the
    // same piece.
    pannel->removePiece(piece);
    scene->getBoard()->addPiece(platform::Point(static_cast<float>(p.file), static_cast<float>(p.rank)), piece);
  }
  // Leaves red's 'N' button selected, so the editor opens with a choice already made.
  scene->getRedPannel()->select(scene->getRedPannel()->getButton('N'));
  return scene;
}

platform::Scene* makeList(bool empty) {
  UserData* store = UserData::getInstance();
  // The shared store is cleared in both cases, so the list holds just the rows below, or none.
  // Saves the store held before do not survive this call.
  store->clearSaveTbl();
  if (!empty) {
    const struct {
      int kind;
      const char* name;
    } rows[] = {{UserData::SAVE_RESEARCH, "Central cannon"},
                {UserData::SAVE_TUTORIAL, "Screen horses"},
                {UserData::SAVE_SINGLE_PLAYER, "Level 3 win"},
                {UserData::SAVE_EXTERNAL, "Club final"}};
    for (const auto& row : rows) {
      // The rows differ only in type and name; all four carry the same plain demo record and
      // level.
      UserData::SaveElement e = demoElement();
      e.type = row.kind;
      e.name = row.name;
      store->insertSaveElement(e);
    }
  }
  return ResearchMenuScene::create();
}

}  // namespace

// The command line accepts exactly these names. A new one also needs a branch in
// applicationDidFinishLaunching, or it passes that check and then fails the launch with a null
// scene.
const std::vector<std::string>& ResearchGalleryApplication::showNames() {
  static const std::vector<std::string> names = {"analysis", "chooser", "setting", "editor", "list", "list-empty"};
  return names;
}

bool ResearchGalleryApplication::applicationDidFinishLaunching() {
  Director& director = Director::getInstance();
  director.setDesignResolutionSize(platform::Size(1080, 1920));
  director.setFrameInterval(1.0f / 30);
  const bool chinese = platform::HostDevice::getInstance().getLanguage() == platform::HostDevice::Language::Chinese;
  // The table is loaded before a builder runs, so files the scenes look up during creation can
  // already go through it. Any language but Chinese takes the English table.
  platform::FileUtils::getInstance()->loadFileNameLookupTable(chinese ? "language/zh-CN.path.plist"
                                                                      : "language/en-US.path.plist");
  platform::Scene* scene = nullptr;
  if (_show == "analysis") scene = makeAnalysis(false);
  if (_show == "chooser") scene = makeAnalysis(true);
  if (_show == "setting") scene = makeSetting();
  if (_show == "editor") scene = makeEditor();
  if (_show == "list") scene = makeList(false);
  if (_show == "list-empty") scene = makeList(true);
  // Reached for a name without a branch as well as for a scene that could not be created.
  if (scene == nullptr) return false;
  director.runWithScene(scene);
  return true;
}

void ResearchGalleryApplication::applicationDidEnterBackground() { Director::getInstance().stopFrameLoop(); }

void ResearchGalleryApplication::applicationWillEnterForeground() { Director::getInstance().startFrameLoop(); }

// The gallery shows a fixed scene, so a file handed over by the host is only logged.
void ResearchGalleryApplication::applicationOpenFile(const std::string& path) {
  platform::Log::write("research-gallery: ignoring %s", path.c_str());
}
