/*
 * Keeps list, selection and text in step along two paths. Selecting an entry goes through
 * select(), which derives the text from the index; setting the text of an editable combo goes
 * through setText(), which derives the index from the text. Both finish the new state before
 * observers and handlers run, so a handler reads consistent values.
 */
#include "platform/vb/ComboBox.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

#include "platform/vb/Property.h"

namespace vb {

namespace {
bool equalNoCase(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    // The cast matters: tolower() is undefined for a negative char other than EOF.
    return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
  });
}
}  // namespace

ComboBox::ComboBox(Form& form, std::string name, int16_t index) : Control(form, "ComboBox", std::move(name), index) {
  setForeColor(colors::WindowText);
  setBackColor(colors::WindowBackground);
}

void ComboBox::setStyle(ComboStyle s) {
  if (detail::assign(style_, s)) changed();
}

void ComboBox::addItem(std::string item, int16_t index) {
  if (index < 0 || index >= listCount()) {
    items_.push_back(std::move(item));
  } else {
    items_.insert(items_.begin() + index, std::move(item));
    // Inserting at or before the selected entry pushes it down: with entry 2 selected, an insert
    // at 2 makes the index 3.
    if (listIndex_ >= index) ++listIndex_;
  }
  changed();
}

void ComboBox::clear() {
  items_.clear();
  listIndex_ = -1;
  text_.clear();
  changed();
}

const std::string& ComboBox::list(int16_t i) const {
  static const std::string none;
  return i >= 0 && i < listCount() ? items_[size_t(i)] : none;
}

int16_t ComboBox::find(std::string_view t) const {
  // With duplicates the first match wins. An editable combo compares exactly, so "abc" does not
  // select "ABC".
  for (int16_t i = 0; i < listCount(); ++i)
    if (editable() ? items_[size_t(i)] == t : equalNoCase(items_[size_t(i)], t)) return i;
  return -1;
}

void ComboBox::select(int16_t i, bool clickAlways) {
  const bool moved = detail::assign(listIndex_, i);
  // Kept as a separate statement because joining both assignments with || would skip the text
  // whenever the index moved.
  const bool retext = detail::assign(text_, i < 0 ? std::string() : items_[size_t(i)]);
  if (moved || retext) changed();
  // Picking the present entry again moves nothing, yet the operator's path still runs Click
  // through clickAlways.
  if (moved || clickAlways) fire(onClick);
}

void ComboBox::setListIndex(int16_t i) {
  if (i < -1 || i >= listCount())
    throw std::out_of_range(endpointPath() + ": list index " + std::to_string(i));
  select(i, false);
}

void ComboBox::setText(std::string t) {
  const int16_t match = find(t);
  if (!editable()) {
    if (match >= 0) select(match, false);
    return;
  }
  const bool moved = detail::assign(listIndex_, match);
  const bool retext = detail::assign(text_, std::move(t));
  if (moved || retext) changed();
  if (retext) fire(onChange);
}

void ComboBox::userSelect(int16_t i) {
  if (!operable() || i < 0 || i >= listCount()) return;
  select(i, true);
}

void ComboBox::userType(std::string t) {
  if (!editable() || !operable()) return;
  setText(std::move(t));
}

}  // namespace vb
