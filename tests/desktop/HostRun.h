// What the tests that run the host program share.
#pragma once

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

inline std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

// The system's display libraries (D-Bus, the GL drivers SDL loads) keep
// allocations to the end of the process, so a sanitized host is not asked
// about leaks; the host's own code is leak-checked in process by the other
// tests.
inline std::string noLeakChecks() {
  const char* asan = std::getenv("ASAN_OPTIONS");
  return "ASAN_OPTIONS='" + std::string(asan ? asan : "") + ":detect_leaks=0' ";
}
