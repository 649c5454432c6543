#pragma once

#include <string>

#include "platform/JsonLocalizationManager.h"
#include "platform/RefPtr.h"

// Every visible text of the game goes through here: a key ("Illegal move",
// "level_3") becomes the text of the language chosen once at start-up. A
// device in Chinese gets "language/zh-CN.lang.json" whatever its country;
// every other device gets "language/en-US.lang.json". Main thread only.
class Localization {
 public:
  static Localization* getInstance();
  // Test-only: forgets the instance, so the next call chooses again.
  static void resetForTesting();

  // The text of the key, or the key itself when the file has no text for it.
  std::string getLocalizationString(const std::string& key) const;

  static Localization* s_localization;

 private:
  Localization() = default;
  bool init();

  platform::RefPtr<platform::JsonLocalizationManager> _manager;
};
