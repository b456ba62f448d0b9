#pragma once
// File and folder helpers on native paths (map Windows paths with core::PathMap first).
// None of them throws: a path that cannot be examined counts as missing.
#include <cstdint>
#include <filesystem>
#include <optional>

namespace vbrt {

// The length of a regular file in bytes; nothing when it is missing or not a file.
std::optional<std::uintmax_t> fileLength(const std::filesystem::path& path);
// A regular file is there (an empty one too); false for folders and for a path below a
// folder that does not exist.
bool fileExists(const std::filesystem::path& path);
// Removes a regular file; false when there was none or it could not be removed. Never
// removes a folder.
bool deleteFile(const std::filesystem::path& path);
bool folderExists(const std::filesystem::path& path);
// Creates the folder and every missing level above it; true when the folder exists afterwards.
bool createFolder(const std::filesystem::path& path);

}  // namespace vbrt
