#include "platform/blocks/User.h"

namespace blocks {

void User::setOutput(core::Value v) {
  output_ = v;
  // Raise a value of our own: a handler down the wires may set this output again while the
  // bus still hands the first one to the remaining wires.
  raise("StatusReady", v);
}

// A handler down the wires may set this output again while the bus still hands on the first
// value: that nested call takes a copy of its own, as setOutput(Value) does.
template <class Assign>
void User::raiseKept(Assign assign) {
  assign(output_);
  if (raising_) {
    raise("StatusReady", core::Value(output_));
    return;
  }
  assign(raised_);
  raising_ = true;
  struct Release {
    bool& flag;
    ~Release() { flag = false; }
  } release{raising_};
  raise("StatusReady", raised_);
}

void User::setOutput(const core::Matrix<double>& block) {
  raiseKept([&](core::Value& v) {
    if (auto* m = std::get_if<core::Matrix<double>>(&v)) {
      m->rows = block.rows;
      m->cols = block.cols;
      m->data.assign(block.data.begin(), block.data.end());
    } else {
      v = block;
    }
  });
}

void User::setOutput(std::span<const float> series) {
  raiseKept([&](core::Value& v) {
    if (auto* s = std::get_if<std::vector<float>>(&v))
      s->assign(series.begin(), series.end());
    else
      v = std::vector<float>(series.begin(), series.end());
  });
}

bool User::deliver(std::string_view member, const core::Value& value) {
  if (member != "InputX") return false;
  input_ = value;
  if (onRunBlock) onRunBlock();
  return true;
}

}  // namespace blocks
