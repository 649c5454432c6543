#pragma once

#include <string>

// The device facts the host activity answers: the country code
// (getCurrentCountryCode) and whether the device is on Wi-Fi
// (isWifiConnected). Registered with the host bridge while it lives.
class ActivitySettings {
 public:
  ActivitySettings(std::string countryCode, bool wifiConnected);
  ~ActivitySettings();
  ActivitySettings(const ActivitySettings&) = delete;
  ActivitySettings& operator=(const ActivitySettings&) = delete;

  // The command line's choice, else the locale's territory, else "US".
  static std::string defaultCountryCode(const std::string& chosen, const std::string& territory);

  const std::string& getCountryCode() const { return _countryCode; }
  bool isWifiConnected() const { return _wifiConnected; }

 private:
  std::string _countryCode;
  bool _wifiConnected;
};
