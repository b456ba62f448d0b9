#include "platform/core/PathMap.h"

#include <cstdlib>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

namespace core {

namespace {

namespace fs = std::filesystem;

char lowerAscii(char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; }

bool equalsNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (lowerAscii(a[i]) != lowerAscii(b[i])) return false;
  return true;
}

// The entry of `dir` that `name` names on Windows: the exact name when it exists, else the
// first case-insensitive match in name order (directory order is arbitrary, so sort for a
// stable answer), else nothing.
std::optional<std::string> matchEntry(const fs::path& dir, const std::string& name) {
  std::error_code ec;
  if (fs::symlink_status(dir / name, ec).type() != fs::file_type::not_found && !ec) return name;
  std::optional<std::string> best;
  fs::directory_iterator it(dir, ec);
  if (ec) return std::nullopt;
  for (const fs::directory_iterator end; it != end; it.increment(ec)) {
    if (ec) break;
    std::string entry = it->path().filename().string();
    if (equalsNoCase(entry, name) && (!best || entry < *best)) best = std::move(entry);
  }
  return best;
}

// Windows path components after the drive part; "." dropped, ".." clamped at the root, so a
// name from outside can never lead out of the drive.
std::vector<std::string> components(std::string_view path) {
  std::vector<std::string> parts;
  size_t i = 0;
  while (i <= path.size()) {
    size_t j = path.find_first_of("\\/", i);
    if (j == std::string_view::npos) j = path.size();
    std::string_view part = path.substr(i, j - i);
    if (part == "..") {
      if (!parts.empty()) parts.pop_back();
    } else if (!part.empty() && part != ".") {
      parts.emplace_back(part);
    }
    i = j + 1;
  }
  return parts;
}

bool isDriveLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

}  // namespace

PathMap::PathMap(std::filesystem::path driveC) : root_(std::move(driveC)) {}

PathMap PathMap::fromEnvironment() {
  if (const char* d = std::getenv("VANTREL_DRIVE_C"); d && *d) return PathMap(d);
  if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x)
    return PathMap(std::filesystem::path(x) / "vantrel" / "drive_c");
  const char* home = std::getenv("HOME");
  return PathMap(std::filesystem::path(home && *home ? home : ".") / ".local" / "share" / "vantrel" / "drive_c");
}

std::filesystem::path PathMap::toNative(std::string_view windowsPath) const {
  // A Windows API stops at the first NUL; so do we, rather than hand one to the file system.
  if (size_t nul = windowsPath.find('\0'); nul != std::string_view::npos) windowsPath = windowsPath.substr(0, nul);
  if (!windowsPath.empty() && windowsPath.front() == '/') return fs::path(std::string(windowsPath));
  // There is one drive: any drive letter stands for it.
  if (windowsPath.size() >= 2 && windowsPath[1] == ':' && isDriveLetter(windowsPath[0]))
    windowsPath.remove_prefix(2);
  fs::path native = root_;
  bool resolving = true;  // once a component is missing, nothing below it can exist
  for (const std::string& part : components(windowsPath)) {
    if (resolving) {
      if (std::optional<std::string> found = matchEntry(native, part)) {
        native /= *found;
        continue;
      }
      resolving = false;
    }
    native /= part;
  }
  return native;
}

void PathMap::prepare() const {
  fs::create_directories(root_);
  fs::create_directories(toNative("C:\\zar"));
  fs::create_directories(toNative("C:\\Windaq"));
}

}  // namespace core
