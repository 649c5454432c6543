#pragma once

#include <functional>

union SDL_Event;

namespace platform {

class DesktopWindow;

// Turns SDL events into the engine's input: the left mouse button is one
// finger (touch 0: began, moved while held, ended; cancelled when the
// window loses focus mid-press), Escape is the phone's back key, typed text
// and Backspace go to the text field attached to the keyboard (Return
// closes it). Window events become the host's life-cycle calls.
class SdlInput {
 public:
  struct LifeCycle {
    std::function<void()> minimized;
    std::function<void()> restored;
    std::function<void()> closeRequested;
    std::function<void()> resized;
  };

  SdlInput(DesktopWindow& window, LifeCycle lifeCycle);

  void handle(const SDL_Event& event);
  // Starts or stops SDL's text input with the keyboard's attached field.
  void syncTextInput();
  bool isTouching() const { return _touching; }
  // Ends a press in progress as cancelled (the host took the screen over).
  void cancelTouch();

 private:
  void mouse(const SDL_Event& event);
  void key(const SDL_Event& event);
  void windowEvent(const SDL_Event& event);

  DesktopWindow& _window;
  LifeCycle _lifeCycle;
  bool _touching = false;
  bool _textInput = false;
};

}  // namespace platform
