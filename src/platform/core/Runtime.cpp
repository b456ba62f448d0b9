#include "platform/core/Runtime.h"

#include <vector>

namespace core {

Runtime::Runtime(EventLoop& loop, Dialogs& dialogs, Sound& sound, Launcher& launcher, PathMap paths)
    : loop_(loop), dialogs_(dialogs), sound_(sound), launcher_(launcher), paths_(std::move(paths)) {}

void Runtime::endProgram(int code) {
  ended_ = true;
  // close() unregisters, so walk a copy.
  const std::vector<OpenFile*> files(openFiles_.begin(), openFiles_.end());
  for (OpenFile* f : files) f->close();
  openFiles_.clear();
  loop_.quit(code);
  throw ProgramEnded{code};
}

}  // namespace core
