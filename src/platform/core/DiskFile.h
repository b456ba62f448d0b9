#pragma once
// The files that must survive a kill, a power cut or a full disk (the trend files) reach the
// disk through here. Each write is one call of the operating system at a given offset, so a
// kill finds the file as it stood after some whole write; a sync makes what was written survive
// a power cut, and a file can be synced after every write.
//
// A test can cut the disk (DiskCut): after a given number of writes, and a given number of bytes
// of the next one, nothing more reaches any file (no write, no truncation, no new file), as
// when the program is killed or the power fails at that point; the program carries on unaware.
#include <cstddef>
#include <cstdint>
#include <filesystem>

namespace core {

class DiskFile {
 public:
  enum class Mode {
    CreateNew,  // only when no such file exists (EEXIST otherwise)
    Replace,    // created, or emptied when it exists
    Append,     // created, or kept with what it holds
  };
  // Later: the operating system writes the file back when it chooses.
  enum class Sync { Later, EveryWrite };

  DiskFile() = default;
  ~DiskFile() { close(); }
  DiskFile(const DiskFile&) = delete;
  DiskFile& operator=(const DiskFile&) = delete;

  // False with the cause in error() when the file cannot be opened.
  bool open(const std::filesystem::path& path, Mode mode, Sync sync);
  bool isOpen() const { return open_; }
  // The file's length when it was opened.
  int64_t sizeAtOpen() const { return sizeAtOpen_; }

  // `size` bytes at `offset`. False with the cause in error() when the disk took less; what it
  // did take stays, for the caller to put right.
  bool writeAt(int64_t offset, const void* data, size_t size);
  bool truncate(int64_t size);
  // Returns once everything written has reached the disk itself.
  bool sync();
  // False when the file system reports a failure at the close. Closing twice does nothing.
  bool close();
  int error() const { return error_; }

 private:
  bool fail(int error);
  int fd_ = -1;
  bool open_ = false;  // also true for a file opened after a cut, which has no descriptor
  bool syncEveryWrite_ = false;
  int64_t sizeAtOpen_ = 0;
  int error_ = 0;
};

// A file-size limit (ulimit -f) would end the process with SIGXFSZ at the first write beyond it;
// ignored, the write fails with EFBIG, and the program reports it as it reports a full disk.
// Called once where the program starts.
void ignoreFileSizeSignal();

// The test's cut of the disk, for every DiskFile of the process.
class DiskCut {
 public:
  // After `writes` more whole writes, the next takes only its first `bytes` bytes.
  static void after(uint64_t writes, size_t bytes = 0);
  static void clear();
  // Writes the disk has taken (whole or in part) since the process started.
  static uint64_t writesTaken();
};

}  // namespace core
