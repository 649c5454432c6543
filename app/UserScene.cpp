/*
 * Shows the player's profile as a head picture, rows of figures and a note, stacked in the column
 * from ScreenFrame. preload can bring the pictures into the texture cache beforehand, counting
 * finished loads in a static counter. init reads the figures from UserInfo once, derives the total
 * and the win percentage, and appends each part in turn, so the order of its calls is the order on
 * screen. The column must exist before any part is added, and without a UserInfo the figures are
 * taken as 0.
 */
#include "app/UserScene.h"

#include <algorithm>

#include "app/ScreenFrame.h"
#include "platform/HBox.h"
#include "platform/ImageView.h"
#include "platform/Layout.h"
#include "platform/LinearLayoutParameter.h"
#include "platform/Text.h"
#include "platform/TextureCache.h"
#include "platform/VBox.h"
#include "scenes/match/HeaderViewKit.h"
#include "scenes/match/LocalizedFormat.h"
#include "services/UserInfo.h"

using platform::Size;

// Counts loads finished since the last time the full count was reached; it is static, so it
// belongs to the class and not to one screen.
int UserScene::preload_counter = 0;

namespace {

// The array length is PRELOAD_COUNT, so the list and the count must change together: too many
// names do not compile, and too few leave null pointers at the end.
constexpr const char* PRELOAD_PICTURES[UserScene::PRELOAD_COUNT] = {
    "common/background.jpg", "common/A1backface@3x.png", "common/B3line@3x.png",
    "common/menu.png",       "common/B3btn@3x.png",
};

constexpr float HEAD_TOP = 298;
constexpr float HEAD_BOTTOM = 60;
constexpr float NOTE_TOP = 40;
constexpr platform::Color NOTE_COLOR(142, 86, 36, 255);
// A limit in bytes, not characters; a Chinese character usually takes three bytes in UTF-8.
constexpr size_t MAX_VALUE = 255;
constexpr float TITLE_INSET = 60;

platform::Text* makeCell(const std::string& text, const Size& area) {
  platform::Text* cell = platform::Text::create(text, "", ScreenFrame::ROW_TEXT_SIZE);
  if (cell == nullptr) return nullptr;
  cell->setTextColor(ScreenFrame::ROW_TEXT_COLOR);
  cell->setTextAreaSize(area);
  cell->setTextHorizontalAlignment(platform::TextHAlignment::Left);
  cell->setTextVerticalAlignment(platform::TextVAlignment::Center);
  return cell;
}

// Never half a character.
std::string cutAt(std::string text, size_t limit) {
  if (text.size() <= limit) return text;
  // In UTF-8 the bytes inside a character have the form 10xxxxxx, so the cut moves back to the
  // start of a character. With two three-byte characters and a limit of 4, byte 4 is inside the
  // second, the cut moves to 3, and the first character is kept whole.
  size_t cut = limit;
  while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
  text.resize(cut);
  return text;
}

}  // namespace

UserScene* UserScene::create() { return platform::createAndInit<UserScene>(); }

void UserScene::preload(std::function<void()> done) {
  for (const char* picture : PRELOAD_PICTURES) {
    // Each callback holds its own copy of done, because the loads finish after this function has
    // returned. The texture is not looked at, so a callback counts whatever its load found.
    platform::TextureCache::getInstance().addImageAsync(picture, [done](platform::Texture2D*) {
      if (++preload_counter < PRELOAD_COUNT) return;
      // Reset before done runs, so that a preload started from inside done counts from 0 again.
      preload_counter = 0;
      if (done) done();
    });
  }
}

bool UserScene::init() {
  if (!UIScene::init()) return false;
  _itemBox = ScreenFrame::build(this);
  if (_itemBox == nullptr) return false;

  const UserInfo* info = UserInfo::getInstance();
  const int level = info != nullptr ? info->getRealUserLevel() : 0;
  const int wins = info != nullptr ? info->getFightSceneWin() : 0;
  const int draws = info != nullptr ? info->getFightSceneDraw() : 0;
  const int losses = info != nullptr ? info->getFightSceneLose() : 0;
  const int progress = info != nullptr ? info->getChallengeProgress() : 0;
  // Widened before adding, so three large int counts cannot overflow the sum; winPercent does the
  // same.
  const long long total = static_cast<long long>(wins) + draws + losses;

  addHead(level);
  if (platform::ImageView* line = platform::ImageView::create("common/B3line@3x.png")) {
    line->setLayoutParameter(ScreenFrame::centred(0, 0));
    _itemBox->addChild(line);
  }
  auto text = ScreenFrame::localized;
  addItem(text("UserSceneLevelString"), UserInfo::convertToUserLevelString(level));
  addItem(text("UserSceneChallengeString"), challengeValue(text("UserSceneChallengeValueString"), progress));
  addItem(text("UserSceneTotalString"), std::to_string(total));
  addItem(text("UserSceneWinString"), std::to_string(wins));
  addItem(text("UserSceneWinPercentString"), std::to_string(winPercent(wins, draws, losses)) + "%");
  addNote();
  ScreenFrame::showBannerWhileRunning(this);
  return true;
}

// The frame takes its size from its picture and the head is centred in it by position. If there is
// no picture for the level, or it cannot be loaded, the empty frame is still added and the rows
// below keep their place.
void UserScene::addHead(int level) {
  platform::Layout* face = platform::Layout::create();
  if (face == nullptr) return;
  face->setBackGroundImage("common/A1backface@3x.png");
  const Size size = face->getBackGroundImageTextureSize();
  face->setContentSize(size);
  face->setName(HEAD_NAME);
  face->setLayoutParameter(ScreenFrame::centred(HEAD_TOP, HEAD_BOTTOM));
  const std::string picture = headPicture(level);
  if (!picture.empty()) {
    if (platform::ImageView* head = platform::ImageView::create(picture)) {
      head->setPosition(size.width / 2, size.height / 2);
      face->addChild(head);
    }
  }
  _itemBox->addChild(face);
}

void UserScene::addItem(const std::string& title, const std::string& value) {
  if (_itemBox == nullptr) return;
  platform::HBox* row = platform::HBox::create();
  if (row == nullptr) return;
  row->setBackGroundImage("common/B3btn@3x.png");
  const Size size = row->getBackGroundImageTextureSize();
  row->setContentSize(size);
  // The title's half starts as far in as the settings rows' titles, so it
  // does not touch the row's rounded border; the value's half is whole.
  if (platform::Text* cell = makeCell(title, Size(size.width / 2 - TITLE_INSET, size.height))) {
    // The margin makes up for the narrower cell: in a row 1000 wide the title takes 60 + 440 =
    // 500, so the value starts exactly at the middle.
    platform::LinearLayoutParameter* inset = platform::LinearLayoutParameter::create();
    inset->setMargin(platform::Margin(TITLE_INSET, 0, 0, 0));
    cell->setLayoutParameter(inset);
    row->addChild(cell);
  }
  if (platform::Text* cell = makeCell(value, Size(size.width / 2, size.height))) row->addChild(cell);
  row->setLayoutParameter(ScreenFrame::centred(0, 0));
  _itemBox->addChild(row);
}

void UserScene::addNote() {
  platform::Text* note = platform::Text::create(ScreenFrame::localized(NOTE_KEY), "", NOTE_SIZE);
  if (note == nullptr) return;
  note->setTextColor(NOTE_COLOR);
  note->setTextAreaSize(Size(NOTE_WIDTH, 0));
  note->setTextHorizontalAlignment(platform::TextHAlignment::Center);
  note->setTextVerticalAlignment(platform::TextVAlignment::Center);
  note->setName(NOTE_NAME);
  note->setLayoutParameter(ScreenFrame::centred(NOTE_TOP, 0));
  _itemBox->addChild(note);
}

// Rounds down: 2 wins and 1 loss give 200 / 3 = 66. Draws count as games played, so 1 win, 1 draw
// and 1 loss give 33. With no games the divisor is raised to 1 and the result is 0. The factor
// 100LL makes the product long long, so a large win count does not overflow.
int UserScene::winPercent(int wins, int draws, int losses) {
  const long long games = static_cast<long long>(wins) + draws + losses;
  return static_cast<int>(wins * 100LL / std::max(games, 1LL));
}

// The number goes in the place of "%d", or at the end when the text has none: "Level " with 7
// becomes "Level 7". An empty text therefore gives the number alone.
std::string UserScene::challengeValue(const std::string& text, int progress) {
  const std::string number = std::to_string(progress);
  // Filled in by hand, not by printf: a translation is data, and one with
  // another conversion in it must not reach a formatting function.
  const bool format = text.size() > 1 && text.find("%d") != std::string::npos;
  return cutAt(format ? LocalizedFormat::fill(text, "%d", number) : text + number, MAX_VALUE);
}

// Levels from 0 to MAX_USER_LEVEL, both included, have a picture; any other gives an empty path,
// which addHead takes to mean no head.
std::string UserScene::headPicture(int level) {
  if (level < 0 || level > UserInfo::MAX_USER_LEVEL) return {};
  return HeaderViewKit::avatarForLevel(level);
}
