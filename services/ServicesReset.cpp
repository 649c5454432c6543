/*
 * Returns the services to their state before first use by calling each one's own reset in a fixed
 * order, then clears the static members of PlatformUtils, which has no instance to delete.
 */
#include "services/ServicesReset.h"

#include "services/Ads.h"
#include "services/EndGameData.h"
#include "services/Firebase.h"
#include "services/Localization.h"
#include "services/NetworkInfo.h"
#include "services/PlatformUtils.h"
#include "services/SettingData.h"
#include "services/Sound.h"
#include "services/TutorialData.h"
#include "services/UserData.h"
#include "services/UserInfo.h"
#include "services/Version.h"

void ResetServicesForTesting() {
  // Advertisement results in flight find no placements.
  Ads::resetForTesting();
  Firebase::resetForTesting();
  // Users of the player's store first, the store after them.
  UserInfo::resetForTesting();
  // SettingData drives Sound, so it goes before the object it calls.
  SettingData::resetForTesting();
  Sound::resetForTesting();
  Localization::resetForTesting();
  TutorialData::resetForTesting();
  EndGameData::resetForTesting();
  UserData::resetForTesting();
  Version::resetForTesting();
  NetworkInfo::resetForTesting();
  PlatformUtils::path.clear();
  // With the flag down, the next handed-over file is kept again until initForNewIntent runs.
  PlatformUtils::inited = false;
  // A null opener makes openChessbook log the path only.
  PlatformUtils::setChessbookOpener(nullptr);
}
