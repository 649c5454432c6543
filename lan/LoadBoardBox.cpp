/*
 * Runs the save box's own init, then retitles it for loading.
 */
#include "lan/LoadBoardBox.h"

#include "lan/LanLook.h"
#include "platform/Text.h"

bool LoadBoardBox::init() {
  if (!SaveBoardBox::init()) return false;
  getTitle()->setString(LanLook::text("Please select the board to load"));
  return true;
}
