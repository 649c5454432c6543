#pragma once

#include <string>
#include <vector>

#include "scenes/beginner/Page.h"

// Hobbling the horse's leg, over the "Illegal" / "Legal" legend: the horse,
// its eight moves drawn one by one with a blinking "legal" marker each, then
// four pieces that block its legs, each turning two markers "illegal".
// Times are frames of 1/60 s from the page's start; nothing repeats.
class L6Page3 : public Page {
 public:
  static constexpr int MOVES = 8;
  static constexpr int BLOCKERS = 4;
  static constexpr float FRAME = 1.0f / 60;
  // Marker i (the moves in the order of their pictures) first blinks at
  // LEGAL_START[i], all blink again from LEGAL_ALIGN + 50, and marker i
  // fades LAST_HOLD[i] frames after that blink; its illegal marker blinks
  // at ILLEGAL_START[i] and with all the others from ILLEGAL_ALIGN + 50.
  static constexpr int LEGAL_START[MOVES] = {30, 90, 150, 210, 270, 330, 390, 450};
  static constexpr int LAST_HOLD[MOVES] = {10, 70, 70, 130, 130, 190, 190, 10};
  static constexpr int ILLEGAL_START[MOVES] = {560, 620, 620, 680, 680, 740, 740, 560};
  static constexpr int LEGAL_ALIGN = 450;
  static constexpr int ILLEGAL_ALIGN = 740;
  // The blocking pieces come up at these frames.
  static constexpr int BLOCKER_FRAME[BLOCKERS] = {550, 610, 670, 730};
  static constexpr float END_SECONDS = 14;

  static L6Page3* create() { return platform::createAndInit<L6Page3>(); }
  bool init() override;
  void start() override;
  void stop() override;

  // One path frame: shown after `delay` seconds for one second, then gone.
  platform::Action* createActionForRI(const std::string& path, float delay);
  // Legal marker `index`: blinks, blinks with the others, then fades.
  platform::Action* createActionForGO(const std::string& path, int index);
  // Illegal marker `index`: blinks, then blinks with the others and stays.
  platform::Action* createActionForNOWAY(const std::string& path, int index);

  const std::vector<platform::Widget*>& getLegend() const { return _legend; }

 private:
  std::vector<platform::Widget*> _legend;  // owned by the page's tree
};
