/*
 * Lays out six counted buttons for one side, finds them by piece letter and keeps at most one
 * selected. A tap goes through select, which first undoes the former selection, then enlarges the
 * button and puts a ring under it; getSelectedPiece turns that button's tag back into a letter to
 * make a piece. Pieces reported to addPiece and removePiece change only the counts, and neither
 * they nor clear and reinit touch the selection.
 */
#include "scenes/research/PiecePannel.h"

#include <cctype>
#include <string>

#include "platform/Sprite.h"

namespace {

constexpr int KINDS = 6;
constexpr float PADDING = 28;
constexpr float SPACING = 56;
constexpr int SOLDIERS = 5;
constexpr int OTHERS = 2;

struct Kind {
  char letter;  // red's; black's is the lower case
  const char* redDisabled;
  const char* blackDisabled;
};

const Kind KIND_TABLE[KINDS] = {
    {'R', "common/pieces/shadow/BR@3x.png", "common/pieces/shadow/BR@3x.png"},
    {'N', "common/pieces/shadow/BN@3x.png", "common/pieces/shadow/BN@3x.png"},
    {'B', "common/pieces/shadow/RB@3x.png", "common/pieces/shadow/BB@3x.png"},
    {'A', "common/pieces/shadow/RA@3x.png", "common/pieces/shadow/BA@3x.png"},
    {'C', "common/pieces/shadow/BC@3x.png", "common/pieces/shadow/BC@3x.png"},
    {'P', "common/pieces/shadow/RP@3x.png", "common/pieces/shadow/BP@3x.png"},
};

// Takes either case, since the black panel's map holds lower-case letters: 'p' gives 5, 'r' gives
// 2. The cast to unsigned char is needed because toupper is undefined for negative char values.
int startCount(char letter) { return std::toupper(static_cast<unsigned char>(letter)) == 'P' ? SOLDIERS : OTHERS; }

}  // namespace

PiecePannel* PiecePannel::create(PieceType::Side side) { return platform::createAndInit<PiecePannel>(side); }

bool PiecePannel::init(PieceType::Side side) {
  if (!Layout::init()) return false;
  _side = side;
  platform::Size size;
  for (int i = 0; i < KINDS; ++i) {
    const Kind& kind = KIND_TABLE[i];
    const char letter = side == PieceType::BLACK
                            ? static_cast<char>(std::tolower(static_cast<unsigned char>(kind.letter)))
                            : kind.letter;
    PieceType::Side pieceSide;
    PieceType::Role role;
    if (!PieceType::fromSymbol(letter, &pieceSide, &role)) return false;
    const std::string picture =
        std::string(PieceType::styleDirectory(PieceType::SHADOW)) + PieceType::bitMapName(pieceSide, role);
    NumberButton* button = NumberButton::create(
        picture, "", side == PieceType::BLACK ? kind.blackDisabled : kind.redDisabled, startCount(letter), false);
    if (button == nullptr) return false;
    size = button->getContentSize();
    // PADDING is half of SPACING, so both ends get the same margin. With buttons 100 wide the
    // centres run from 78 in steps of 156 to 858, and the panel is 6 * 156 = 936 wide.
    const platform::Point at(size.width / 2 + PADDING + static_cast<float>(i) * (size.width + SPACING),
                             size.height / 2);
    button->setPosition(at);
    // The tag carries the letter to getSelectedPiece, which casts it back to char.
    button->setTag(static_cast<unsigned char>(letter));
    button->addClickEventListener([this, button](platform::Widget*) { select(button); });
    addChild(button, 1);
    _buttons[letter] = button;
    if (platform::Sprite* shadow = platform::Sprite::create("common/pieces/shadow/shadow.png")) {
      shadow->setPosition(at);
      addChild(shadow, 0);
    }
  }
  setContentSize(platform::Size(KINDS * (size.width + SPACING), size.height));
  return true;
}

NumberButton* PiecePannel::getButton(char letter) const {
  auto it = _buttons.find(letter);
  return it == _buttons.end() ? nullptr : it->second;
}

void PiecePannel::select(NumberButton* button) {
  // Clearing first keeps a single ring and a single enlarged button; tapping the selected button
  // again leaves it selected, and null only clears.
  unselect();
  if (button == nullptr) return;
  _selected = button;
  button->setScale(SELECTED_SCALE);
  if (platform::Sprite* ring = platform::Sprite::create("common/pieces/shadow/OOS.png")) {
    ring->setPosition(button->getPosition());
    addChild(ring, 0, "select");
  }
}

void PiecePannel::unselect() {
  removeChildByName("select");
  if (_selected != nullptr) _selected->setScale(1);
  _selected = nullptr;
}

Piece* PiecePannel::getSelectedPiece() {
  if (_selected == nullptr) return nullptr;
  return Piece::create(static_cast<char>(_selected->getTag()), PieceType::SHADOW);
}

void PiecePannel::addPiece(Piece* piece) {
  if (piece == nullptr) return;
  // A general has no entry in the map, so getButton gives null and no count changes.
  if (NumberButton* button = getButton(piece->getSymbol())) button->incNumber();
}

void PiecePannel::removePiece(Piece* piece) {
  if (piece == nullptr) return;
  if (NumberButton* button = getButton(piece->getSymbol())) button->decNumber();
}

void PiecePannel::clear() {
  for (auto& entry : _buttons) entry.second->setNumber(0);
}

void PiecePannel::reinit() {
  for (auto& entry : _buttons) entry.second->setNumber(startCount(entry.first));
}
