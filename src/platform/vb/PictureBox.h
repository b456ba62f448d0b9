#pragma once
// A picture box: a container with a back colour and an optional picture, named by the key of
// an image the renderer knows (the windows' logos).
#include <cstdint>
#include <string>

#include "platform/vb/Control.h"

namespace vb {

class PictureBox : public Control {
 public:
  PictureBox(Form& form, std::string name, int16_t index = -1);

  const std::string& picture() const { return picture_; }
  void setPicture(std::string key);
  bool bordered() const { return bordered_; }
  void setBordered(bool b);

 private:
  std::string picture_;
  bool bordered_ = true;
};

}  // namespace vb
