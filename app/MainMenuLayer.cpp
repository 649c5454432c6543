/*
 * Builds the menu's interface and opens the modes from it. init() fills _modes with an entry for
 * each mode it lists, builds the head card and the mode buttons, and sets the enter and exit
 * callbacks that open and close the press guard. A press is announced and goes to open(), which
 * runs the entry's preload if it has one, makes the scene and pushes it, or shows a notice. Modes
 * without a button here are opened through the same open() from outside the layer.
 */
#include "app/MainMenuLayer.h"

#include <algorithm>

#include "platform/Button.h"
#include "platform/Delay.h"
#include "platform/Director.h"
#include "platform/FadeOut.h"
#include "platform/HBox.h"
#include "platform/ImageView.h"
#include "platform/LinearLayoutParameter.h"
#include "platform/Log.h"
#include "platform/RefPtr.h"
#include "platform/RemoveSelf.h"
#include "platform/Sequence.h"
#include "platform/Text.h"
#include "platform/VBox.h"
#include "scenes/match/MatchNotice.h"
#include "services/Firebase.h"
#include "services/Localization.h"
#include "services/Sound.h"
#include "services/UserInfo.h"

using platform::Button;
using platform::ImageView;
using platform::LinearLayoutParameter;
using platform::Margin;
using platform::Point;
using platform::Size;
using platform::Text;
using platform::VBox;
using Mode = ModeScenes::Mode;

namespace {

constexpr platform::Color TEXT_COLOR(70, 24, 9, 255);
constexpr float INFO_LEFT_MARGIN = 24;
constexpr float NOTICE_SIZE = 60;
constexpr platform::Color NOTICE_COLOR(240, 213, 172);
constexpr float NOTICE_Y = 260;
constexpr float NOTICE_WAIT = 1.5f;
// Counted in bytes, not characters; a translated line in UTF-8 reaches it with fewer than 255
// characters.
constexpr size_t MAX_LINE = 255;

// Head pictures by the player's level, 0 to 7.
constexpr const char* HEAD_PICTURES[] = {
    "head_level1.png", "head_level1.png", "head_level2.png", "head_level2.png",
    "head_level2.png", "head_level3.png", "head_level3.png", "head_level4.png",
};

std::string localized(const std::string& key) {
  Localization* texts = Localization::getInstance();
  return texts != nullptr ? texts->getLocalizationString(key) : key;
}

LinearLayoutParameter* linear(LinearLayoutParameter::Gravity gravity, const Margin& margin) {
  LinearLayoutParameter* parameter = LinearLayoutParameter::create();
  parameter->setGravity(gravity);
  parameter->setMargin(margin);
  return parameter;
}

LinearLayoutParameter* centred(float top, float bottom) {
  return linear(LinearLayoutParameter::Gravity::CenterHorizontal, Margin(0, top, 0, bottom));
}

// The line starts empty and gets its words from updateHeadInfo().
Text* makeInfoText(VBox* box) {
  Text* text = Text::create("", "", MainMenuLayer::TEXT_SIZE);
  if (text == nullptr) return nullptr;
  text->setTextColor(TEXT_COLOR);
  text->setLayoutParameter(linear(LinearLayoutParameter::Gravity::Left, Margin()));
  box->addChild(text);
  return text;
}

}  // namespace

MainMenuLayer* MainMenuLayer::create() { return platform::createAndInit<MainMenuLayer>(); }

bool MainMenuLayer::init() {
  if (!UILayer::init()) return false;
  // The map holds its own entries, so setMode() can replace one of them for this layer alone.
  for (Mode mode : {Mode::Profile, Mode::Lessons, Mode::Fight, Mode::Challenges, Mode::Friends, Mode::Tutorials,
                    Mode::Research, Mode::Settings}) {
    _modes[mode] = ModeScenes::entryFor(mode);
  }
  const Size visible = platform::Director::getInstance().getVisibleSize();
  // Only the spacing depends on this. A 1080 x 1920 view has a ratio of about 1.78 and gets the
  // tighter margins; 1080 x 2340 has about 2.17 and gets the wider ones.
  const bool tall = visible.height / visible.width >= 2;
  VBox* box = VBox::create(getDesignSize());
  if (box == nullptr) return false;
  addChild(box);
  if (ImageView* title = ImageView::create("common/A1backdrop2.png")) {
    title->setLayoutParameter(centred(45, 0));
    box->addChild(title);
  }
  if (platform::Widget* head = buildHeadButton(tall)) box->addChild(head);
  addModeButtons(box, tall);
  // Runs on each entry, not just the first, so results gained in a mode are on the card when the
  // player comes back. It is also what opens the guard for the first time, as _pressEnabled starts
  // false.
  setOnEnterCallback([this] {
    _pressEnabled = true;
    updateHeadInfo();
  });
  // Closes the guard for the ways out that do not pass through it, such as the head card.
  setOnExitCallback([this] { _pressEnabled = false; });
  return true;
}

platform::Widget* MainMenuLayer::buildHeadButton(bool tall) {
  platform::HBox* head = platform::HBox::create();
  if (head == nullptr) return nullptr;
  head->setBackGroundImage("common/A1btn_myID@3x.png");
  // The card takes its size from the picture, so the background must be set before the size is
  // asked for.
  const Size size = head->getBackGroundImageTextureSize();
  head->setContentSize(size);
  head->setAnchorPoint(Point(0.5f, 0.5f));
  head->setLayoutParameter(tall ? centred(80, 50) : centred(45, 24));
  head->setTouchEnabled(true);
  head->addTouchEventListener([this, head](platform::Widget*, platform::Widget::TouchEventType type) {
    using Type = platform::Widget::TouchEventType;
    if (type == Type::Began) head->setScale(1.05f);
    // A cancelled touch must restore the size too, or the card would stay enlarged after the
    // finger slides off. Only a touch that ends on the card goes on to open the profile.
    if (type == Type::Ended || type == Type::Canceled) head->setScale(1.0f);
    if (type != Type::Ended) return;
    announce("UserScene");
    open(Mode::Profile, false);
  });

  platform::Layout* face = platform::Layout::create();
  if (face != nullptr) {
    face->setBackGroundImage("common/A1backface@3x.png");
    const Size faceSize = face->getBackGroundImageTextureSize();
    face->setContentSize(faceSize);
    face->setLayoutParameter(linear(LinearLayoutParameter::Gravity::CenterVertical, Margin()));
    // A first picture only; updateHeadInfo() loads the one for the player's level.
    _headImage = ImageView::create("common/head_level1.png");
    if (_headImage != nullptr) {
      _headImage->setPosition(faceSize.width / 2, faceSize.height / 2);
      face->addChild(_headImage);
    }
    head->addChild(face);
  }

  // Half the card's width is a provisional size, replaced once updateHeadInfo() has measured the
  // texts.
  _infoBox = VBox::create(Size(size.width / 2, size.height));
  if (_infoBox != nullptr) {
    _infoBox->setLayoutParameter(
        linear(LinearLayoutParameter::Gravity::CenterVertical, Margin(INFO_LEFT_MARGIN, 0, 0, 0)));
    _levelText = makeInfoText(_infoBox);
    _winPercentText = makeInfoText(_infoBox);
    _winCountText = makeInfoText(_infoBox);
    _challengeText = makeInfoText(_infoBox);
    head->addChild(_infoBox);
  }
  return head;
}

void MainMenuLayer::addModeButtons(VBox* box, bool tall) {
  struct ModeButton {
    const char* picture;
    Mode mode;
    const char* item;
    // Set for a button whose dropped presses are to be logged; of the four below, only Mode::Fight
    // has it.
    bool logRepeat;
  };
  const ModeButton buttons[] = {
      {"common/A1btn1@3x.png", Mode::Lessons, "BeginnerScene", false},
      {"common/A1btn2@3x.png", Mode::Fight, "FightScene", true},
      {"common/A1btn3@3x.png", Mode::Challenges, "ChallengeMapScene", false},
      {"common/A1btn4@3x.png", Mode::Friends, "FriendFightScene", false},
  };
  for (const ModeButton& entry : buttons) {
    Button* button = Button::create(entry.picture);
    if (button == nullptr) continue;
    button->setZoomScale(0.1f);
    button->setLayoutParameter(centred(0, tall ? 30 : 10));
    // Copied out of the table because the listener outlives it: the array is gone when this
    // function returns. The item pointer stays valid, as it points to a string literal.
    const Mode mode = entry.mode;
    const char* item = entry.item;
    const bool logRepeat = entry.logRepeat;
    button->addClickEventListener(
        [this, mode, item, logRepeat](platform::Widget*) { onModePressed(mode, item, logRepeat); });
    box->addChild(button);
  }
}

void MainMenuLayer::onModePressed(Mode mode, const char* item, bool logRepeat) {
  if (!_pressEnabled) {
    if (logRepeat) platform::Log::write("MainMenuScene: repeat press !");
    return;
  }
  // Closed before open(), since a preload may finish later and a second press in between would
  // push a second scene. It opens again when the menu is next entered, or in open() when no scene
  // could be made.
  _pressEnabled = false;
  announce(item);
  open(mode, true);
}

void MainMenuLayer::announce(const std::string& item) {
  if (Sound* sound = Sound::getInstance()) sound->playEffect("click");
  if (Firebase* firebase = Firebase::getInstance()) firebase->LogEventSelectContent("MainMenuScene", item);
}

void MainMenuLayer::open(Mode mode, bool guarded) {
  // Copied, and the callback below takes its own make and cannotOpen, so a setMode() call during a
  // preload does not change what this press opens.
  const ModeScenes::Entry entry = _modes[mode];
  // Held until the preload is in: the push needs the layer.
  platform::RefPtr<MainMenuLayer> self(this);
  auto push = [self, make = entry.make, cannotOpen = entry.cannotOpen, guarded] {
    platform::Scene* scene = make ? make() : nullptr;
    if (scene == nullptr) {
      // With nothing pushed the menu is not left and entered again, so the enter callback would
      // not open the guard. An unguarded caller never closed it and leaves it as it is.
      if (guarded) self->_pressEnabled = true;
      self->showNotice(cannotOpen.empty() ? COMING_SOON_KEY : cannotOpen);
      return;
    }
    platform::Director::getInstance().pushScene(scene);
  };
  // An entry without a maker skips the preload, because there would be no scene to use the
  // pictures, and goes straight to the notice.
  if (entry.preload && entry.make) {
    entry.preload(push);
    return;
  }
  push();
}

void MainMenuLayer::showNotice(const std::string& key) {
  // A notice still on screen is replaced, so repeated presses do not stack them and the new one
  // gets its full time.
  removeChildByName(NOTICE_NAME);
  Button* notice = Button::create("common/button3.png");
  if (notice == nullptr) return;
  notice->setZoomScale(0);
  // The button serves only as a picture with a title, so it takes no touches and has no press
  // effect.
  notice->setTouchEnabled(false);
  notice->setTitleText(localized(key));
  notice->setTitleFontSize(NOTICE_SIZE);
  MatchNotice::fitTitle(notice);
  notice->setTitleColor(NOTICE_COLOR);
  notice->setPosition(getDesignSize().width / 2, NOTICE_Y);
  addChild(notice, 1, NOTICE_NAME);
  // The notice stands for 1.5 s, fades for 0.5 s and then removes itself, about 2 s in all.
  notice->runAction(platform::Sequence::create({
      platform::Delay::create(NOTICE_WAIT),
      platform::FadeOut::create(0.5f),
      platform::RemoveSelf::create(),
  }));
}

void MainMenuLayer::updateHeadInfo() {
  UserInfo* info = UserInfo::getInstance();
  if (info == nullptr || _levelText == nullptr) return;
  const int level = info->getRealUserLevel();
  const int wins = info->getFightSceneWin();
  _levelText->setString(localized("Level: ") + UserInfo::convertToUserLevelString(level));
  _winPercentText->setString(localized("Win Percent: ") +
                             std::to_string(winPercent(wins, info->getFightSceneDraw(), info->getFightSceneLose())) +
                             "%");
  _winCountText->setString(localized("Win Count: ") + std::to_string(wins));
  _challengeText->setString(challengeLine(localized("Challenge: "), info->getChallengeProgress()));

  // The box becomes as wide as its widest line and as high as all lines together: widths 200, 260,
  // 240 and 300 with heights of 48 give 300 x 192.
  float width = 0;
  float height = 0;
  for (const Text* text : {_levelText, _winPercentText, _winCountText, _challengeText}) {
    width = std::max(width, text->getContentSize().width);
    height += text->getContentSize().height;
  }
  _infoBox->setContentSize(Size(width, height));
  // The card has to be laid out again after the resize, so that the box is placed by its new size.
  if (auto* head = dynamic_cast<platform::Layout*>(_infoBox->getParent())) head->forceDoLayout();

  const std::string picture = headPicture(level);
  // A level without a picture leaves the present one in place.
  if (!picture.empty() && _headImage != nullptr) _headImage->loadTexture(picture);
}

// Works in 64 bits, because wins times 100 would overflow an int above 21,474,836 wins. The
// division drops the fraction: 2 wins and 1 loss give 200 / 3 = 66. With no games the divisor is 1
// and the result 0.
int MainMenuLayer::winPercent(int wins, int draws, int losses) {
  const long long games = static_cast<long long>(wins) + draws + losses;
  return static_cast<int>(wins * 100LL / std::max(games, 1LL));
}

// Only the first "%d" is filled in: "At %d now" with 12 gives "At 12 now", while "Challenge: "
// gives "Challenge: 12".
std::string MainMenuLayer::challengeLine(const std::string& format, int progress) {
  const std::string number = std::to_string(progress);
  const size_t slot = format.find("%d");
  // Filled in by hand, not by printf: a translation is data, and one with
  // another conversion in it must not reach a formatting function.
  std::string line = format.size() > 1 && slot != std::string::npos
                         ? format.substr(0, slot) + number + format.substr(slot + 2)
                         : format + number;
  if (line.size() <= MAX_LINE) return line;
  // Never half a character.
  size_t cut = MAX_LINE;
  while (cut > 0 && (static_cast<unsigned char>(line[cut]) & 0xC0) == 0x80) --cut;
  // The loop has stepped back over UTF-8 continuation bytes. If byte 255 is the last of a
  // three-byte character, cut goes from 255 to 253, where the character begins, and the whole
  // character is dropped.
  line.resize(cut);
  return line;
}

std::string MainMenuLayer::headPicture(int level) {
  // The index is bounded by MAX_USER_LEVEL, not by the table's length, so raising that constant
  // calls for more pictures in HEAD_PICTURES.
  if (level < 0 || level > UserInfo::MAX_USER_LEVEL) return {};
  return std::string("common/") + HEAD_PICTURES[level];
}
