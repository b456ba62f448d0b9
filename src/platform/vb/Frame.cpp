/*
 * Stores a group box's caption, notifying only when the text differs.
 */
#include "platform/vb/Frame.h"

#include "platform/vb/Property.h"

namespace vb {

void Frame::setCaption(std::string c) {
  if (detail::assign(caption_, std::move(c))) changed();
}

}  // namespace vb
