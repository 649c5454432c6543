/*
 * Sorts SDL events into touches and keys for the director's input queue, text for the attached
 * field, and calls to the host's life-cycle functions. _touching is the state that keeps touches
 * well formed: each Began is followed by one Ended or Cancelled before the next Began. Whether a
 * text field is attached decides where key presses go.
 */
#include "platform/desktop/SdlInput.h"

#include <SDL.h>

#include "platform/Director.h"
#include "platform/ImeDispatcher.h"
#include "platform/desktop/DesktopWindow.h"

namespace platform {

namespace {
constexpr int kMouseTouch = 0;
InputQueue& queue() { return Director::getInstance().getInputQueue(); }
}  // namespace

SdlInput::SdlInput(DesktopWindow& window, LifeCycle lifeCycle) : _window(window), _lifeCycle(std::move(lifeCycle)) {}

void SdlInput::handle(const SDL_Event& event) {
  switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEMOTION: mouse(event); break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: key(event); break;
    case SDL_TEXTINPUT:
      if (ImeDispatcher::getInstance().getAttachedField() != nullptr) {
        ImeDispatcher::getInstance().insertText(event.text.text);
      }
      break;
    case SDL_WINDOWEVENT: windowEvent(event); break;
    case SDL_QUIT:
      // Each callback is optional, and calling an empty std::function would throw.
      if (_lifeCycle.closeRequested) _lifeCycle.closeRequested();
      break;
    default: break;
  }
}

void SdlInput::mouse(const SDL_Event& event) {
  if (event.type == SDL_MOUSEMOTION) {
    // A finger has no hover, so motion without a press is dropped.
    if (!_touching) return;
    queue().queueTouch(TouchPhase::Moved, kMouseTouch,
                       _window.pointToDesign(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)));
    return;
  }
  if (event.button.button != SDL_BUTTON_LEFT) return;
  const Point at = _window.pointToDesign(static_cast<float>(event.button.x), static_cast<float>(event.button.y));
  if (event.type == SDL_MOUSEBUTTONDOWN) {
    if (_touching) return;
    _touching = true;
    queue().queueTouch(TouchPhase::Began, kMouseTouch, at);
    return;
  }
  // After cancelTouch() the button's real release still arrives; the touch is already over, so it
  // is ignored.
  if (!_touching) return;
  _touching = false;
  queue().queueTouch(TouchPhase::Ended, kMouseTouch, at);
}

void SdlInput::cancelTouch() {
  if (!_touching) return;
  _touching = false;
  int x = 0, y = 0;
  // No mouse event is at hand here, so the position comes from SDL, in the same window points that
  // events use.
  SDL_GetMouseState(&x, &y);
  queue().queueTouch(TouchPhase::Cancelled, kMouseTouch,
                     _window.pointToDesign(static_cast<float>(x), static_cast<float>(y)));
}

void SdlInput::key(const SDL_Event& event) {
  const bool pressed = event.type == SDL_KEYDOWN;
  const SDL_Keycode code = event.key.keysym.sym;
  ImeDispatcher& ime = ImeDispatcher::getInstance();
  // Tested before the text field, so Back works while typing too. Holding the key queues a single
  // press.
  if (code == SDLK_ESCAPE) {
    if (!event.key.repeat) queue().queueKey(KeyCode::Back, pressed);
    return;
  }
  if (ime.getAttachedField() != nullptr) {
    // Repeats are let through here, so holding Backspace keeps deleting. Printable characters
    // arrive separately as SDL_TEXTINPUT.
    if (!pressed) return;
    if (code == SDLK_BACKSPACE) ime.deleteBackward();
    if (code == SDLK_RETURN || code == SDLK_KP_ENTER) ime.insertText("\n");
    return;
  }
  if (event.key.repeat) return;
  if (code == SDLK_RETURN || code == SDLK_KP_ENTER) queue().queueKey(KeyCode::Enter, pressed);
  if (code == SDLK_MENU || code == SDLK_F1) queue().queueKey(KeyCode::Menu, pressed);
}

void SdlInput::windowEvent(const SDL_Event& event) {
  switch (event.window.event) {
    case SDL_WINDOWEVENT_SIZE_CHANGED:
      _window.syncFrameSize();
      if (_lifeCycle.resized) _lifeCycle.resized();
      break;
    case SDL_WINDOWEVENT_MINIMIZED:
      cancelTouch();
      if (_lifeCycle.minimized) _lifeCycle.minimized();
      break;
    // Several events lead here, so restored can be called without a minimized before it.
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
    case SDL_WINDOWEVENT_SHOWN:
      if (_lifeCycle.restored) _lifeCycle.restored();
      break;
    case SDL_WINDOWEVENT_FOCUS_LOST: cancelTouch(); break;
    case SDL_WINDOWEVENT_CLOSE:
      if (_lifeCycle.closeRequested) _lifeCycle.closeRequested();
      break;
    default: break;
  }
}

// Nothing here is told when a field attaches or detaches, so this has to be called regularly; it
// acts only on a change.
void SdlInput::syncTextInput() {
  const bool wanted = ImeDispatcher::getInstance().getAttachedField() != nullptr;
  if (wanted == _textInput) return;
  _textInput = wanted;
  if (wanted) {
    SDL_StartTextInput();
  } else {
    SDL_StopTextInput();
  }
}

}  // namespace platform
