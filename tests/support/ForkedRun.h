#pragma once
// Faults that end or limit a process (a kill, a file-size limit) happen to a forked copy of the
// test: the child runs from the parent's state and ends with _exit, so none of the parent's
// objects is destroyed in it (the temporary drive stays for the parent to read). What the
// child has to tell travels in a block of shared memory.
#include <sys/mman.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <functional>
#include <new>
#include <stdexcept>

namespace vantrel::test {

// One T in memory shared with the children forked after it is made.
template <class T>
class SharedBlock {
 public:
  SharedBlock() {
    void* p = ::mmap(nullptr, sizeof(T), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    if (p == MAP_FAILED) throw std::runtime_error("mmap failed");
    value_ = new (p) T();
  }
  ~SharedBlock() {
    value_->~T();
    ::munmap(value_, sizeof(T));
  }
  SharedBlock(const SharedBlock&) = delete;
  SharedBlock& operator=(const SharedBlock&) = delete;
  T* operator->() const { return value_; }
  T& operator*() const { return *value_; }

 private:
  T* value_;
};

// Runs `child` in a forked copy of this process; its result is the child's exit status. An
// exception in the child ends it with status 100.
inline pid_t forkChild(const std::function<int()>& child) {
  std::fflush(nullptr);
  const pid_t pid = ::fork();
  if (pid < 0) throw std::runtime_error("fork failed");
  if (pid == 0) {
    int status = 100;
    try {
      status = child();
    } catch (...) {
    }
    std::fflush(nullptr);
    ::_exit(status);
  }
  return pid;
}

// Waits for the child; its wait status.
inline int waitChild(pid_t pid) {
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0)
    if (errno != EINTR) throw std::runtime_error("waitpid failed");
  return status;
}

}  // namespace vantrel::test
