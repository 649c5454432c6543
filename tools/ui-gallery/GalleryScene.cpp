/*
 * Draws a board in its starting position and shows one popup over it, chosen by name. The board is
 * built once in init, and the popup is added when the scene is entered. Popups that report an
 * answer pass it to showAgainLater, which logs it and calls showPopup again after a pause, so they
 * can be tried repeatedly. A popup that cannot be built is logged and leaves the board alone on
 * the screen.
 */
#include "tools/ui-gallery/GalleryScene.h"

#include "game/model/PieceType.h"
#include "platform/CallFunction.h"
#include "platform/Delay.h"
#include "platform/Log.h"
#include "platform/Sequence.h"
#include "platform/Sprite.h"
#include "services/Localization.h"
#include "ui/BGLayer.h"
#include "ui/CheckBoxItem.h"
#include "ui/DialogBox.h"
#include "ui/DialogView.h"
#include "ui/HandicapBox.h"
#include "ui/MenuBox.h"
#include "ui/NumberButton.h"
#include "ui/PopupLook.h"
#include "ui/PopupMenu.h"
#include "ui/PopupMessage.h"
#include "ui/SaveIndicator.h"
#include "ui/ShareFileIndicator.h"
#include "ui/TextFieldBox.h"

using platform::Point;

namespace {

// Board picture geometry: grid point (0, 0) at (60, 68) from the bottom left.
constexpr float kCell = 120;
// Points lie kCell apart in both directions, so file 4 on the bottom rank is at x = 60 + 4 * 120 =
// 540, y = 68.
constexpr float kGridLeft = 60;
constexpr float kGridBottom = 68;
// Ranks run from the top of the picture down, and a digit stands for that many empty points.
// "1c5c1" skips one, puts a piece on file 1, skips five, puts one on file 7 and skips the last,
// nine files in all.
const char* const kStartRanks[10] = {"rnbakabnr", "9",         "1c5c1", "p1p1p1p1p", "9",
                                     "9",         "P1P1P1P1P", "1C5C1", "9",         "RNBAKABNR"};

}  // namespace

// Each name needs a matching branch in showPopup; one without it would only be logged there.
const std::vector<std::string>& GalleryScene::popupNames() {
  static const std::vector<std::string> names = {"menu",    "textfield", "dialog", "dialogview", "handicap",
                                                 "message", "popupmenu", "save",   "share",      "settings"};
  return names;
}

GalleryScene* GalleryScene::create(const std::string& popup) { return platform::createAndInit<GalleryScene>(popup); }

bool GalleryScene::init(const std::string& popup) {
  if (!UIScene::init()) return false;
  _popup = popup;
  if (BGLayer* background = BGLayer::create()) addChild(background, -1);
  buildTable();
  return true;
}

void GalleryScene::onEnter() {
  UIScene::onEnter();
  // Entry can happen more than once in a scene's life, so the child count decides whether a popup
  // is still needed.
  if (getChildrenCount() <= 3) showPopup();  // background and the two layers: nothing shown yet
}

std::string GalleryScene::text(const char* key) const {
  return Localization::getInstance()->getLocalizationString(key);
}

void GalleryScene::buildTable() {
  platform::Sprite* board = platform::Sprite::create("common/chessboard.png");
  // Without the board picture the pieces have no parent, so the table is left out and the popup
  // still appears.
  if (board == nullptr) return;
  board->setPosition(540, 980);
  addUIChild(board);
  for (int row = 0; row < 10; ++row) {
    int file = 0;
    for (const char* c = kStartRanks[row]; *c != '\0'; ++c) {
      if (*c >= '1' && *c <= '9') {
        // A digit moves the file on by the whole run, so the next letter lands after the gap.
        file += *c - '0';
        continue;
      }
      PieceType::Side side;
      PieceType::Role role;
      // An unknown letter draws nothing and does not advance the file.
      if (!PieceType::fromSymbol(*c, &side, &role)) continue;
      // Row 0 is the top rank, hence 9 - row. The first 'c' in row 2 has file 1, giving x = 60 +
      // 120 = 180 and y = 68 + 7 * 120 = 908. The point is relative to the board picture, which is
      // the sprites' parent.
      const Point at(kGridLeft + kCell * file, kGridBottom + kCell * (9 - row));
      if (platform::Sprite* shadow = platform::Sprite::create("common/pieces/shadow/shadow.png")) {
        shadow->setPosition(at + Point(6, -6));
        // All shadows share order 1 and all pieces order 2, so a shadow cannot fall over a
        // neighbouring piece.
        board->addChild(shadow, 1);
      }
      if (platform::Sprite* piece = platform::Sprite::create(std::string(PieceType::styleDirectory(PieceType::SHADOW)) +
                                                             PieceType::bitMapName(side, role))) {
        piece->setPosition(at);
        board->addChild(piece, 2);
      }
      ++file;
    }
  }
}

// The pause runs as an action on this scene, and showPopup then builds a new popup instead of
// reusing the answered one.
void GalleryScene::showAgainLater(const std::string& answer) {
  platform::Log::write("ui-gallery: %s answered %s", _popup.c_str(), answer.c_str());
  runAction(platform::Sequence::create(
      {platform::Delay::create(0.6f), platform::CallFunction::create([this] { showPopup(); })}));
}

void GalleryScene::showPopup() {
  // Callbacks copy this small lambda, because they run after showPopup has returned. It holds only
  // the scene pointer.
  auto answered = [this](const std::string& answer) { showAgainLater(answer); };
  platform::Node* popup = nullptr;
  if (_popup == "menu") {
    popup = MenuBox::create({text("regret"), text("tip"), text("draw"), text("resign"), text("again")},
                            [answered](int index) { answered("item " + std::to_string(index)); });
  } else if (_popup == "textfield") {
    popup = TextFieldBox::create(text("Please input the name of chessbook"), text("chessbook"), text(""), text("OK"),
                                 text("Cancel"),
                                 [answered](bool ok, std::string name) { answered((ok ? "OK " : "Cancel ") + name); });
  } else if (_popup == "dialog") {
    popup = DialogBox::create(text("Are you sure to resign?"), text("OK"), text("Cancel"),
                              [answered](bool first) { answered(first ? "first" : "second"); });
  } else if (_popup == "dialogview") {
    popup = DialogView::create("common/head_level2.png", text("Opponent request to draw"), text("Accept"), text("Deny"),
                               [answered](bool first) { answered(first ? "first" : "second"); });
  } else if (_popup == "handicap") {
    popup = HandicapBox::create(PieceType::BLACK, [answered](std::vector<bool> marked) {
      // Writes one digit per entry, so {true, false, true} is logged as "101".
      std::string flags;
      for (bool m : marked) flags += m ? '1' : '0';
      answered(flags);
    });
  } else if (_popup == "message") {
    popup = PopupMessage::create(text("Network instability, please check your network and try again."), text("OK"),
                                 [answered] { answered("OK"); });
  } else if (_popup == "popupmenu") {
    std::vector<std::string> levels;
    // Builds the keys "level_0" to "level_7" and looks up each one's text.
    for (int i = 0; i < 8; ++i) levels.push_back(text(("level_" + std::to_string(i)).c_str()));
    popup = PopupMenu::create(levels, [answered](int index) { answered("item " + std::to_string(index)); });
  } else if (_popup == "save") {
    // This popup and the share one below take no answer callback, so nothing here brings them back
    // once they are gone.
    popup = SaveIndicator::create();
  } else if (_popup == "share") {
    popup = ShareFileIndicator::create();
  } else if (_popup == "settings") {
    // The settings rows and counting buttons of the kit in a plain popup.
    PopupBox* box = PopupBox::create();
    // If the box could not be created, popup stays null and the check at the end logs it.
    if (box != nullptr) {
      const char* rows[] = {"Background Music", "Game Effect Sound", "Show Tips"};
      for (int i = 0; i < 3; ++i) {
        // The last argument is true for the first and third rows and false for the second, so the
        // rows do not all start alike. Toggling them changes no setting, since the callback is
        // empty.
        CheckBoxItem* row = CheckBoxItem::create(
            text(rows[i]), [](bool) {}, i != 1);
        if (row == nullptr) continue;
        row->setLayoutParameter(PopupLook::centred(platform::Margin(0, i == 0 ? 80 : 20, 0, 0)));
        box->addElement(row, platform::Margin(60, i == 0 ? 80 : 20, 60, 0));
      }
      // The width is three buttons of 150 and two gaps of 60, 570 in all. The margins below match
      // it: the first button has no left margin and the others have 60.
      platform::HBox* counters = platform::HBox::create(platform::Size(3 * 150 + 2 * 60, 190));
      const int counts[] = {2, 1, 0};
      for (int i = 0; i < 3; ++i) {
        // The counts 2, 1 and 0 show the button with several, one and none left.
        NumberButton* button = NumberButton::create("common/D12btn@3x.png", "", "", counts[i], true);
        if (button == nullptr) continue;
        const char* pieces[] = {"common/pieces/shadow/RR.png", "common/pieces/shadow/RN.png",
                                "common/pieces/shadow/RC.png"};
        if (platform::Sprite* piece = platform::Sprite::create(pieces[i])) {
          // Half of 150 each way, the middle of the button.
          piece->setPosition(75, 75);
          button->addChild(piece, 1);
          // The badge is raised above the piece picture, which was added at order 1 and could
          // otherwise cover the count.
          button->getBadge()->setLocalZOrder(2);
        }
        button->setLayoutParameter(PopupLook::atLeft(platform::Margin(i == 0 ? 0 : 60, 40, 0, 0)));
        counters->addChild(button);
      }
      counters->setLayoutParameter(PopupLook::centred(platform::Margin(0, 20, 0, 80)));
      box->addElement(counters);
    }
    popup = box;
  }
  // Covers an unknown name and a popup whose creation failed; the log text is the same for both.
  if (popup == nullptr) {
    platform::Log::write("ui-gallery: no popup named %s", _popup.c_str());
    return;
  }
  addPopupChild(popup);
}
