#pragma once

#include <mutex>
#include <string>
#include <vector>

namespace platform {

// Facts of the application and the device the host reports, and the device
// services it offers. Headless there is no device: the facts are settable
// and the services are recorded, so tests can inject the one and observe
// the other. Thread-safe (stores read the version on the task pool's worker).
class HostDevice {
 public:
  enum class Language { English, Chinese };

  static HostDevice& getInstance();

  // The application's version name, such as "1.5.2".
  std::string getVersion() const;
  void setVersion(const std::string& version);
  Language getLanguage() const;
  void setLanguage(Language language);

  void setKeepScreenOn(bool on);
  bool isKeepScreenOn() const;
  void vibrate(float seconds);
  std::vector<float> getVibrations() const;
  // Always succeeds headless; the address is recorded.
  bool openURL(const std::string& url);
  std::vector<std::string> getOpenedURLs() const;

  void reset();

 private:
  HostDevice() = default;

  mutable std::mutex _mutex;
  std::string _version = "1.0.0";
  Language _language = Language::English;
  bool _keepScreenOn = false;
  std::vector<float> _vibrations;
  std::vector<std::string> _urls;
};

}  // namespace platform
