#pragma once
// Maps the Windows paths the system names ("C:\zar\ZRXpresets.txt") onto a folder that stands
// for drive C. Components match existing entries case-insensitively, as on Windows.
#include <filesystem>
#include <string_view>

namespace core {

class PathMap {
 public:
  explicit PathMap(std::filesystem::path driveC);
  // VANTREL_DRIVE_C, else $XDG_DATA_HOME/vantrel/drive_c, else ~/.local/share/vantrel/drive_c.
  static PathMap fromEnvironment();

  const std::filesystem::path& driveC() const { return root_; }
  // "C:\zar\x.txt", "c:/ZAR/x.txt" and "\zar\x.txt" all map below the drive root; a native
  // absolute path ("/tmp/x") passes unchanged; a relative path is taken from the drive root.
  // ".." components never climb above the drive root. Any drive letter stands for the one
  // drive. Missing components keep the case given; an existing one takes the exact name when
  // there is one, else the first case-insensitive match in name order.
  std::filesystem::path toNative(std::string_view windowsPath) const;
  // What an installer would have made: the drive root, "C:\zar" and "C:\Windaq".
  void prepare() const;

 private:
  std::filesystem::path root_;
};

}  // namespace core
