#include "services/ServicesReset.h"

#include "services/NetworkInfo.h"
#include "services/PlatformUtils.h"
#include "services/UserData.h"
#include "services/Version.h"

void ResetServicesForTesting() {
  // Users of the player's store first, the store after them.
  UserData::resetForTesting();
  Version::resetForTesting();
  NetworkInfo::resetForTesting();
  PlatformUtils::path.clear();
  PlatformUtils::inited = false;
}
