#include "platform/core/PosixLauncher.h"

#include <csignal>
#include <cerrno>
#include <spawn.h>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace core {

namespace {

// In the intermediate child: start the program and report through the exit status.
[[noreturn]] void spawnAndExit(const std::string& file) {
  posix_spawnattr_t attr;
  short flags = POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF;
#ifdef POSIX_SPAWN_SETSID
  flags |= POSIX_SPAWN_SETSID;  // its own session: our terminal's signals are not its business
#endif
  sigset_t none, defaults;
  sigemptyset(&none);
  sigfillset(&defaults);
  int rc = posix_spawnattr_init(&attr);
  if (rc == 0) rc = posix_spawnattr_setflags(&attr, flags);
  if (rc == 0) rc = posix_spawnattr_setsigmask(&attr, &none);
  if (rc == 0) rc = posix_spawnattr_setsigdefault(&attr, &defaults);
  pid_t pid = 0;
  char* argv[] = {const_cast<char*>(file.c_str()), nullptr};
  if (rc == 0) rc = posix_spawn(&pid, file.c_str(), nullptr, &attr, argv, environ);
  _exit(rc == 0 ? 0 : 1);
}

}  // namespace

bool PosixLauncher::launch(const std::filesystem::path& program) {
  const std::string file = program.string();
  struct stat st {};
  if (file.empty() || ::stat(file.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
  if (::access(file.c_str(), X_OK) != 0) return false;

  // Double launch: the intermediate child starts the program and exits at once, so the
  // program is adopted by init (or a subreaper), which reaps it. We reap only the
  // intermediate, right here, and touch no process-wide signal disposition.
  const pid_t child = ::fork();
  if (child < 0) return false;
  if (child == 0) spawnAndExit(file);
  int status = 0;
  pid_t r;
  do {
    r = ::waitpid(child, &status, 0);
  } while (r < 0 && errno == EINTR);
  return r == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace core
