/*
 * Answers two device questions over the host bridge for as long as the object lives. The
 * constructor registers both methods and the destructor removes them, so path, name and result
 * type must agree in the two places.
 */
#include "desktop/ActivitySettings.h"

#include "desktop/HostActivity.h"
#include "platform/HostBridge.h"

using platform::HostArguments;
using platform::HostBridge;
using platform::HostValue;

// The lambdas capture this and read the members when called, so the registrations must not outlive
// the object.
ActivitySettings::ActivitySettings(std::string countryCode, bool wifiConnected)
    : _countryCode(std::move(countryCode)), _wifiConnected(wifiConnected) {
  HostBridge& bridge = HostBridge::getInstance();
  bridge.registerStaticMethod(HostActivity::CLASS_PATH, "getCurrentCountryCode", HostActivity::STRING_RESULT,
                              [this](const HostArguments&) { return HostValue(_countryCode); });
  bridge.registerStaticMethod(HostActivity::CLASS_PATH, "isWifiConnected", HostActivity::BOOLEAN_RESULT,
                              [this](const HostArguments&) { return HostValue(_wifiConnected); });
}

ActivitySettings::~ActivitySettings() {
  HostBridge& bridge = HostBridge::getInstance();
  bridge.unregisterStaticMethod(HostActivity::CLASS_PATH, "getCurrentCountryCode", HostActivity::STRING_RESULT);
  bridge.unregisterStaticMethod(HostActivity::CLASS_PATH, "isWifiConnected", HostActivity::BOOLEAN_RESULT);
}

// The first text that is not empty wins and is returned unchecked.
std::string ActivitySettings::defaultCountryCode(const std::string& chosen, const std::string& territory) {
  if (!chosen.empty()) return chosen;
  if (!territory.empty()) return territory;
  return "US";
}
