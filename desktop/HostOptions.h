#pragma once

#include <string>
#include <vector>

// The host's command line.
struct HostOptions {
  int width = 540;
  int height = 960;
  bool software = false;
  // Automation: a fixed frame step, no pacing, exit when done.
  int frames = 0;
  std::string screenshot;
  std::string script;
  std::string outputDir;
  // Where the host keeps its files and finds the game's.
  std::string dataDir;
  std::string assetRoot;
  // Host settings the game asks for ("" and -1: the defaults).
  std::string countryCode;
  int wifi = -1;
  // A chessbook file opened with the application.
  std::string chessbook;
  bool help = false;
  // Every line of the log, not only the player's.
  bool verbose = false;

  bool isAutomated() const { return frames > 0 || !script.empty(); }

  // False with a message in `error` for an unknown option or a bad value.
  static bool parse(const std::vector<std::string>& args, HostOptions& options, std::string& error);
  static const char* usage();
};
