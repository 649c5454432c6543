#include "services/ServicesReset.h"

#include "services/EndGameData.h"
#include "services/NetworkInfo.h"
#include "services/PlatformUtils.h"
#include "services/TutorialData.h"
#include "services/UserData.h"
#include "services/Version.h"

void ResetServicesForTesting() {
  // Users of the player's store first, the store after them.
  TutorialData::resetForTesting();
  EndGameData::resetForTesting();
  UserData::resetForTesting();
  Version::resetForTesting();
  NetworkInfo::resetForTesting();
  PlatformUtils::path.clear();
  PlatformUtils::inited = false;
}
