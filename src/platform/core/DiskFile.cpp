#include "platform/core/DiskFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>

namespace core {
namespace {

// The cut: writes still to be taken whole (none pending when negative), then bytes of the next.
std::atomic<int64_t> writesBeforeCut{-1};
std::atomic<size_t> bytesOfLastWrite{0};
std::atomic<bool> cut{false};
std::atomic<uint64_t> taken{0};

// How much of a write of `size` bytes reaches the disk.
size_t admit(size_t size) {
  if (cut) return 0;
  ++taken;
  const int64_t left = writesBeforeCut;
  if (left < 0) return size;
  if (left > 0) {
    writesBeforeCut = left - 1;
    // Cut right after the last whole write: no file is created after it either.
    if (left == 1 && bytesOfLastWrite == 0) cut = true;
    return size;
  }
  cut = true;
  return bytesOfLastWrite < size ? bytesOfLastWrite.load() : size;
}

}  // namespace

void DiskCut::after(uint64_t writes, size_t bytes) {
  bytesOfLastWrite = bytes;
  writesBeforeCut = int64_t(writes);
  cut = writes == 0 && bytes == 0;
}

void DiskCut::clear() {
  cut = false;
  writesBeforeCut = -1;
}

uint64_t DiskCut::writesTaken() { return taken; }

void ignoreFileSizeSignal() { std::signal(SIGXFSZ, SIG_IGN); }

bool DiskFile::fail(int error) {
  error_ = error ? error : EIO;
  return false;
}

bool DiskFile::open(const std::filesystem::path& path, Mode mode, Sync sync) {
  close();
  error_ = 0;
  syncEveryWrite_ = sync == Sync::EveryWrite;
  sizeAtOpen_ = 0;
  if (cut) {
    open_ = true;
    return true;
  }
  // "Close on exec": an outside program we start must not inherit the descriptor.
  int flags = O_WRONLY | O_CREAT | O_CLOEXEC;
  if (mode == Mode::CreateNew) flags |= O_EXCL;
  if (mode == Mode::Replace) flags |= O_TRUNC;
  fd_ = ::open(path.c_str(), flags, 0666);
  if (fd_ < 0) return fail(errno);
  struct stat st {};
  if (mode == Mode::Append && ::fstat(fd_, &st) == 0) sizeAtOpen_ = st.st_size;
  open_ = true;
  return true;
}

bool DiskFile::writeAt(int64_t offset, const void* data, size_t size) {
  if (!open_) return fail(EBADF);
  const size_t reaching = admit(size);
  if (fd_ < 0 || (cut && reaching == 0)) return true;
  const auto* p = static_cast<const char*>(data);
  size_t done = 0;
  while (done < reaching) {
    const ssize_t n = ::pwrite(fd_, p + done, reaching - done, off_t(offset + int64_t(done)));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return fail(n < 0 ? errno : EIO);
    done += size_t(n);
  }
  return !syncEveryWrite_ || sync();
}

bool DiskFile::truncate(int64_t size) {
  if (!open_) return fail(EBADF);
  if (fd_ < 0 || cut) return true;
  if (::ftruncate(fd_, off_t(size)) != 0) return fail(errno);
  return !syncEveryWrite_ || sync();
}

bool DiskFile::sync() {
  if (!open_) return fail(EBADF);
  if (fd_ < 0 || cut) return true;
  // A device that cannot be synced (EINVAL) has nothing to make durable.
  if (::fdatasync(fd_) != 0 && errno != EINVAL && errno != EROFS) return fail(errno);
  return true;
}

bool DiskFile::close() {
  if (!open_) return true;
  open_ = false;
  if (fd_ < 0) return true;
  const int fd = fd_;
  fd_ = -1;
  if (::close(fd) != 0) return fail(errno);
  return true;
}

}  // namespace core
