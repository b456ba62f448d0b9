#pragma once
// A combo box: an entry field with a pick list. The drop-down combo (and the simple combo)
// takes any typed text; the drop-down list shows only entries of its list.
//
// Events: Click when an entry is selected (by the operator always, by code through
// `setListIndex` or a list-only `setText` only when the selection changes); Change when the
// text of an editable combo changes, by code or by typing. Selecting an entry runs no Change.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/vb/Control.h"

namespace vb {

// Values as the Style property numbers them.
enum class ComboStyle : int16_t { DropdownCombo = 0, SimpleCombo = 1, DropdownList = 2 };

class ComboBox : public Control {
 public:
  ComboBox(Form& form, std::string name, int16_t index = -1);

  ComboStyle style() const { return style_; }
  void setStyle(ComboStyle s);
  bool editable() const { return style_ != ComboStyle::DropdownList; }

  // Appends, or inserts before `index` (0 to listCount); the selection stays on its entry.
  void addItem(std::string item, int16_t index = -1);
  // Empties the list and the text; runs nothing.
  void clear();
  // The entry at i; "" for an index outside the list.
  const std::string& list(int16_t i) const;
  int16_t listCount() const { return int16_t(items_.size()); }
  const std::vector<std::string>& items() const { return items_; }

  // The selected entry, -1 for none. Setting it from code sets the text to the entry (to ""
  // for -1) and runs Click when the selection changed; throws std::out_of_range for an index
  // outside -1 .. listCount - 1.
  int16_t listIndex() const { return listIndex_; }
  void setListIndex(int16_t i);

  const std::string& text() const { return text_; }
  // Editable: takes any text (Change when it differs) and selects the entry equal to it, or
  // none. List only: selects the entry equal to it (case-insensitive, as the list matches),
  // or leaves everything unchanged when there is none.
  void setText(std::string t);

  // The operator picks entry i from the list; Click runs. Nothing when not operable or when i
  // is outside the list.
  void userSelect(int16_t i);
  // The operator types into an editable combo; as setText. Nothing for a list-only combo.
  void userType(std::string t);

  std::function<void()> onClick;
  std::function<void()> onChange;

 private:
  int16_t find(std::string_view t) const;
  void select(int16_t i, bool clickAlways);

  ComboStyle style_ = ComboStyle::DropdownCombo;
  std::vector<std::string> items_;
  int16_t listIndex_ = -1;
  std::string text_;
};

}  // namespace vb
