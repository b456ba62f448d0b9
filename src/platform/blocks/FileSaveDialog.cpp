/*
 * Asks for a save path and turns the answer into one of two events.
 */
#include "platform/blocks/FileSaveDialog.h"

#include "platform/vb/Application.h"
#include "platform/vb/Form.h"

namespace blocks {

bool CbFileSaveDlg::show() {
  const std::optional<std::string> chosen =
      form().app().runtime().dialogs().saveFile({title_, fileName_, extension_, filter_});
  if (!chosen) {
    raise("Cancel");
    return false;
  }
  // Stored before the raise, so an OKChosen handler already reads the new path; it is also passed
  // to the next dialog.
  fileName_ = *chosen;
  raise("OKChosen", core::Value(true));
  return true;
}

bool CbFileSaveDlg::deliver(std::string_view member, const core::Value&) {
  if (member != "ControlIn") return false;
  show();
  return true;
}

}  // namespace blocks
