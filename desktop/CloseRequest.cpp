/*
 * Releases a held key first, then tests for the end, and only then starts a new press.
 */
#include "desktop/CloseRequest.h"

CloseRequest::Step CloseRequest::next(bool atMainMenu, bool sceneChanging) {
  if (!_requested || _ended) return Step::Nothing;
  if (_backHeld) {
    _backHeld = false;
    return Step::BackUp;
  }
  // Frames that release the key return earlier and are not counted.
  if (++_frames > MAX_FRAMES || (atMainMenu && !sceneChanging)) {
    _ended = true;
    return Step::End;
  }
  if (sceneChanging) return Step::Nothing;
  _backHeld = true;
  return Step::BackDown;
}
