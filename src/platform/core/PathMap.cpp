#include "platform/core/PathMap.h"

#include <cstdlib>

namespace core {

PathMap::PathMap(std::filesystem::path driveC) : root_(std::move(driveC)) {}

PathMap PathMap::fromEnvironment() {
  if (const char* d = std::getenv("VANTREL_DRIVE_C"); d && *d) return PathMap(d);
  if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x)
    return PathMap(std::filesystem::path(x) / "vantrel" / "drive_c");
  const char* home = std::getenv("HOME");
  return PathMap(std::filesystem::path(home && *home ? home : ".") / ".local" / "share" / "vantrel" / "drive_c");
}

}  // namespace core
