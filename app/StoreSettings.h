#pragma once

#include <string>

// The store pages the settings screen opens: the application's own page
// (rating) and the page of the edition without advertisements. They are
// values of the deployment, never of the code: the defaults are
// placeholders of the right form, and a host installs the real addresses
// before the settings screen is first shown.
struct StoreSettings {
  // The application's own store page.
  std::string ratingUrl;
  // The store page of the edition without advertisements.
  std::string noAdsUrl;

  static StoreSettings defaults();
  static StoreSettings current();
  static void install(const StoreSettings& settings);
};
