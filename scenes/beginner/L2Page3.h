#pragma once

#include <vector>

#include "platform/Button.h"
#include "scenes/beginner/Page.h"

// The nine pieces as buttons in two columns; a tap plays the piece's name,
// also while the button is still fading in and whether or not sound
// effects are on. The buttons appear one after another from the start.
class L2Page3 : public Page {
 public:
  struct Piece {
    const char* picture;
    const char* name;  // the pronunciation played
  };
  static const Piece PIECES[9];
  static constexpr int LEFT_COLUMN = 5;
  static constexpr float BUTTON_GAP = 24;

  static L2Page3* create() { return platform::createAndInit<L2Page3>(); }
  bool init() override;
  void start() override;
  void stop() override;

  const std::vector<platform::Button*>& getButtons() const { return _buttons; }

 private:
  std::vector<platform::Button*> _buttons;
};
