/*
 * Resolves the board through form, application and library on every call, so a board installed or
 * removed later is seen without rebinding the block.
 */
#include "platform/daq/BoardBlock.h"

#include "platform/daq/BoardLibrary.h"
#include "platform/vb/Application.h"
#include "platform/vb/Form.h"

namespace daq {

Board* BoardBlock::board() const {
  const BoardLibrary* lib = form().app().boardLibrary();
  return lib ? lib->board(boardNum_) : nullptr;
}

core::EventLoop& BoardBlock::loop() const { return form().app().runtime().loop(); }

core::Nanos BoardBlock::now() const { return loop().now(); }

}  // namespace daq
