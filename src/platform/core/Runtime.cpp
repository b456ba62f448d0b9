#include "platform/core/Runtime.h"

#include <algorithm>

#include <vector>

namespace core {

void Runtime::registerOpenFile(OpenFile* file) {
  if (std::find(openFiles_.begin(), openFiles_.end(), file) == openFiles_.end()) openFiles_.push_back(file);
}

void Runtime::unregisterOpenFile(OpenFile* file) { std::erase(openFiles_, file); }


Runtime::Runtime(EventLoop& loop, Dialogs& dialogs, Sound& sound, Launcher& launcher, PathMap paths)
    : loop_(loop), dialogs_(dialogs), sound_(sound), launcher_(launcher), paths_(std::move(paths)) {}

void Runtime::endProgram(int code) {
  ended_ = true;
  // A close may unregister (and even destroy) other files, so take the newest still open each time.
  while (!openFiles_.empty()) {
    OpenFile* f = openFiles_.back();
    f->close();
    unregisterOpenFile(f);
  }
  loop_.quit(code);
  throw ProgramEnded{code};
}

}  // namespace core
