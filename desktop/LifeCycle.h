#pragma once

class HostApplication;

// The application's trips to the background and back, as a phone makes
// them: the window minimised is the background, restored the foreground,
// and closing the window first sends the application to the background
// (a phone always does before it ends an app), then ends the host. Each
// call reaches the application only when it changes the state.
class LifeCycle {
 public:
  explicit LifeCycle(HostApplication& application) : _application(application) {}

  void enterBackground();
  void enterForeground();
  void close();

  bool isInBackground() const { return _background; }
  bool isClosing() const { return _closing; }

 private:
  HostApplication& _application;
  bool _background = false;
  bool _closing = false;
};
