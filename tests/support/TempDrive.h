#pragma once
// A fresh folder standing for drive C, removed with everything in it at destruction (kept when
// the environment sets VANTREL_KEEP_DRIVE).
#include <filesystem>
#include <string_view>

#include "platform/core/PathMap.h"

namespace vantrel::test {

class TempDrive {
 public:
  // `prepared`: with the folders an installer makes ("zar", "Windaq").
  explicit TempDrive(bool prepared = true);
  ~TempDrive();
  TempDrive(const TempDrive&) = delete;
  TempDrive& operator=(const TempDrive&) = delete;

  const std::filesystem::path& root() const { return root_; }
  core::PathMap paths() const { return core::PathMap(root_); }
  // Where a Windows path of the system lands: native("C:\\zar\\ZRXpresets.txt").
  std::filesystem::path native(std::string_view windowsPath) const { return paths().toNative(windowsPath); }

 private:
  std::filesystem::path root_;
};

}  // namespace vantrel::test
