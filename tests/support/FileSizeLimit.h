#pragma once
// A full disk, as the process sees it: a limit on the size of any file it writes
// (RLIMIT_FSIZE). Everything up to the limit is written; beyond it the kernel sends SIGXFSZ,
// which the program itself ignores (core::ignoreFileSizeSignal), so that the write fails with
// EFBIG. The limit is put back at destruction.
#include <sys/resource.h>

#include <cstddef>
#include <stdexcept>

namespace vantrel::test {

class FileSizeLimit {
 public:
  explicit FileSizeLimit(size_t bytes) {
    if (::getrlimit(RLIMIT_FSIZE, &before_) != 0) throw std::runtime_error("getrlimit failed");
    rlimit limited = before_;
    limited.rlim_cur = rlim_t(bytes);
    if (before_.rlim_max != RLIM_INFINITY && limited.rlim_cur > before_.rlim_max) limited.rlim_cur = before_.rlim_max;
    if (::setrlimit(RLIMIT_FSIZE, &limited) != 0) throw std::runtime_error("setrlimit failed");
  }
  ~FileSizeLimit() { ::setrlimit(RLIMIT_FSIZE, &before_); }
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  rlimit before_{};
};

}  // namespace vantrel::test
