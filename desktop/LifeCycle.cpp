/*
 * Passes window changes on to the application, with two flags that drop repeated calls and
 * whatever follows closing.
 */
#include "desktop/LifeCycle.h"

#include "platform/HostApplication.h"
#include "platform/Log.h"

void LifeCycle::enterBackground() {
  if (_background || _closing) return;
  _background = true;
  platform::Log::write("Life cycle: background");
  _application.applicationDidEnterBackground();
}

void LifeCycle::enterForeground() {
  if (!_background || _closing) return;
  _background = false;
  platform::Log::write("Life cycle: foreground");
  _application.applicationWillEnterForeground();
}

void LifeCycle::close() {
  if (_closing) return;
  // This comes before _closing is set, because enterBackground() does nothing afterwards.
  enterBackground();
  _closing = true;
  platform::Log::write("Life cycle: closing");
}
