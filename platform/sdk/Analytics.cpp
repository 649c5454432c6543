/*
 * Passes analytics calls to the one FakeSdk, which holds the flags and the collected events. An
 * event is kept only while the initialised and enabled flags are both set, so initialize has to
 * come before logEvent.
 */
#include "platform/sdk/Analytics.h"

#include "platform/sdk/FakeSdk.h"

namespace platform {
namespace sdk {

namespace {
FakeSdk& sdk() { return FakeSdk::getInstance(); }
}  // namespace

void Analytics::initialize(const App&) {
  sdk().recordCall("Analytics.initialize");
  // Sets the enabled flag too, so a collection switch made before this call is overwritten.
  sdk().setAnalyticsState(true, true);
}

void Analytics::setAnalyticsCollectionEnabled(bool enabled) {
  sdk().recordCall(std::string("Analytics.setAnalyticsCollectionEnabled ") + (enabled ? "true" : "false"));
  sdk().setAnalyticsCollection(enabled);
}

void Analytics::logEvent(const std::string& name) { sdk().logAnalytics(Event{name, {}}); }

void Analytics::logEvent(const std::string& name, const std::string& parameterName, const std::string& value) {
  sdk().logAnalytics(Event{name, {Parameter{parameterName, value}}});
}

void Analytics::logEvent(const std::string& name, const std::vector<Parameter>& parameters) {
  sdk().logAnalytics(Event{name, parameters});
}

void Analytics::terminate() {
  sdk().recordCall("Analytics.terminate");
  // Clears the flags only; events already collected stay readable.
  sdk().setAnalyticsState(false, false);
}

}  // namespace sdk
}  // namespace platform
