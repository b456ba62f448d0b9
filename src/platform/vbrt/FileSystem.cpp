/*
 * Examines, creates and deletes files and folders through the std::filesystem overloads that
 * report failure in an error_code instead of throwing it.
 */
#include "platform/vbrt/FileSystem.h"

#include <system_error>

namespace vbrt {

namespace fs = std::filesystem;

std::optional<std::uintmax_t> fileLength(const fs::path& path) {
  std::error_code ec;
  if (!fs::is_regular_file(path, ec)) return std::nullopt;
  const std::uintmax_t n = fs::file_size(path, ec);
  if (ec) return std::nullopt;
  return n;
}

bool fileExists(const fs::path& path) {
  std::error_code ec;
  return fs::is_regular_file(path, ec);
}

bool deleteFile(const fs::path& path) {
  std::error_code ec;
  if (!fs::is_regular_file(path, ec)) return false;
  return fs::remove(path, ec);
}

bool folderExists(const fs::path& path) {
  std::error_code ec;
  return fs::is_directory(path, ec);
}

bool createFolder(const fs::path& path) {
  std::error_code ec;
  fs::create_directories(path, ec);
  // Asks again rather than using the result of create_directories, which is false when the folder
  // was already there.
  return fs::is_directory(path, ec);
}

}  // namespace vbrt
