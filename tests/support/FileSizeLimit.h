#pragma once
// A full disk, as the process sees it: a limit on the size of any file it writes
// (RLIMIT_FSIZE), with SIGXFSZ ignored, so a write beyond the limit fails with EFBIG instead of
// ending the process. Everything up to the limit is written. The limit and the signal's
// disposition are put back at destruction.
#include <sys/resource.h>

#include <csignal>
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
    previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
    if (::setrlimit(RLIMIT_FSIZE, &limited) != 0) {
      std::signal(SIGXFSZ, previousHandler_);
      throw std::runtime_error("setrlimit failed");
    }
  }
  ~FileSizeLimit() {
    ::setrlimit(RLIMIT_FSIZE, &before_);
    std::signal(SIGXFSZ, previousHandler_);
  }
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  rlimit before_{};
  void (*previousHandler_)(int) = SIG_DFL;
};

}  // namespace vantrel::test
