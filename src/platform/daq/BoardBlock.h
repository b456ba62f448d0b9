#pragma once
// The base of the acquisition blocks: a block bound to a board number, acting through the
// application's board library. A block whose number holds no board (or an application
// without a library) ignores writes and reads 0. -1, the number a block is made with, is
// bound to nothing, so a block whose board was not found never reaches another board.
#include <cstdint>

#include "platform/blocks/Block.h"
#include "platform/core/EventLoop.h"
#include "platform/daq/Board.h"

namespace daq {

class BoardBlock : public blocks::Block {
 public:
  int32_t boardNum() const { return boardNum_; }
  void setBoardNum(int32_t n) { boardNum_ = n; }
  // The board it acts on now; nullptr when none.
  Board* board() const;

 protected:
  using blocks::Block::Block;
  core::Nanos now() const;
  core::EventLoop& loop() const;

 private:
  int32_t boardNum_ = -1;
};

}  // namespace daq
