#pragma once
// The save dialog block: show() asks the runtime's dialogs for a file; a chosen path is kept
// and OKChosen raised with a true value (its TrueProperty), a cancel raises Cancel and keeps
// the file name as it was.
#include <string>

#include "platform/blocks/Block.h"

namespace blocks {

class CbFileSaveDlg : public Block {
 public:
  CbFileSaveDlg(vb::Form& form, std::string name, int16_t index = -1)
      : Block(form, "CbFileSaveDlg", std::move(name), index) {}

  const std::string& fileName() const { return fileName_; }
  void setFileName(std::string f) { fileName_ = std::move(f); }
  const std::string& extension() const { return extension_; }  // without the dot
  void setExtension(std::string e) { extension_ = std::move(e); }
  const std::string& filter() const { return filter_; }
  void setFilter(std::string f) { filter_ = std::move(f); }
  const std::string& title() const { return title_; }
  void setTitle(std::string t) { title_ = std::move(t); }

  // True when the operator chose a file.
  bool show();

  bool deliver(std::string_view member, const core::Value& value) override;
  bool hasMember(std::string_view member) const override { return member == "ControlIn"; }
  bool hasEvent(std::string_view event) const override { return event == "OKChosen" || event == "Cancel"; }

 private:
  std::string fileName_;
  std::string extension_;
  std::string filter_;
  std::string title_;
};

}  // namespace blocks
