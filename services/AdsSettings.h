#pragma once

#include <string>
#include <vector>

// The advertisement account's identifiers and the host bridge's class path:
// values of the deployment, never of the code. The defaults are placeholders
// of the right form (38-character application and unit ids, 32-hex-digit
// test devices) except the network's public sample units. A host replaces
// them with install() before the first advertisement call; the placement
// tables are built from the settings on first use and never change after.
struct AdsSettings {
  struct Units {
    std::string banner;
    std::string video;
    std::string reward;
  };

  // Class path of the host's advertisement bridge.
  std::string bridgeClass;
  // The maker's advertisement application id.
  std::string appId;
  // The maker's units: the host placements and the wrapper's Google market table.
  Units makerUnits;
  // A second set of the maker's units, for the China markets and unknown ones.
  Units chinaUnits;
  // A third set, selected by no market.
  Units testUnits;
  // The advertisement network's public sample units (the iOS market table).
  Units sampleUnits;
  // The five test devices of every advertisement request.
  std::vector<std::string> testDevices;

  static AdsSettings defaults();
  static AdsSettings current();
  static void install(const AdsSettings& settings);
};
