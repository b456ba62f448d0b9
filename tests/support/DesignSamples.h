#pragma once
// Checks of a window's design against samples taken from the texts, and of its layout: the
// controls an operator sees lie inside their window or frame and do not cover one another.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include "platform/instruments/Instrument.h"
#include "platform/vb/Controls.h"
#include "platform/vb/Form.h"

namespace vantrel::test {

struct DesignSample {
  std::string control;
  int16_t index;  // -1 outside a control array
  std::type_index kind;
  std::string text;  // caption or text
  bool visible = true;
  bool enabled = true;
};

template <class T>
std::type_index kindOf() {
  return std::type_index(typeid(T));
}

inline std::string textOf(const vb::Control& c) {
  if (auto* b = dynamic_cast<const vb::CommandButton*>(&c)) return b->caption();
  if (auto* x = dynamic_cast<const vb::CheckBox*>(&c)) return x->caption();
  if (auto* o = dynamic_cast<const vb::OptionButton*>(&c)) return o->caption();
  if (auto* f = dynamic_cast<const vb::Frame*>(&c)) return f->caption();
  if (auto* t = dynamic_cast<const vb::TextBox*>(&c)) return t->text();
  if (auto* l = dynamic_cast<const vb::Label*>(&c)) return l->caption();
  if (auto* k = dynamic_cast<const vb::ComboBox*>(&c)) return k->text();
  if (auto* i = dynamic_cast<const instruments::Instrument*>(&c)) return i->caption();
  return "";
}

inline void expectDesign(const vb::Form& form, const std::vector<DesignSample>& samples) {
  for (const DesignSample& s : samples) {
    SCOPED_TRACE(form.name() + "." + s.control + (s.index >= 0 ? "(" + std::to_string(s.index) + ")" : ""));
    const vb::Control* c = form.control(s.control, s.index);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(std::type_index(typeid(*c)), s.kind);
    EXPECT_EQ(textOf(*c), s.text);
    EXPECT_EQ(c->visible(), s.visible);
    EXPECT_EQ(c->enabled(), s.enabled);
  }
}

// The shown controls of `form` with the window `clientHeight` twips high inside its frame
// (its own height when 0): each inside its container, no two of one container overlapping.
// Controls parked beyond the window's right edge are left out, as an operator never sees them.
inline void expectTidyLayout(const vb::Form& form, int32_t outerHeight = 0) {
  constexpr int32_t kFrameWidth = 120, kFrameHeight = 465;  // borders and title bar
  const int32_t clientWidth = form.width() - kFrameWidth;
  const int32_t clientHeight = (outerHeight ? outerHeight : form.height()) - kFrameHeight;
  auto shown = [](const vb::Control& c) {
    for (const vb::Control* p = &c; p; p = p->container())
      if (!p->visible()) return false;
    return c.rendered();
  };
  std::vector<const vb::Control*> seen;
  for (const vb::Control* c : form.controls()) {
    if (!shown(*c)) continue;
    const vb::Geometry& g = c->geometry();
    const vb::Control* parent = c->container();
    if (!parent && g.left >= clientWidth) continue;
    SCOPED_TRACE(form.name() + "." + c->key());
    EXPECT_GT(g.width, 0);
    EXPECT_GT(g.height, 0);
    EXPECT_GE(g.left, 0);
    EXPECT_GE(g.top, 0);
    EXPECT_LE(g.left + g.width, parent ? parent->geometry().width : clientWidth);
    EXPECT_LE(g.top + g.height, parent ? parent->geometry().height : clientHeight);
    for (const vb::Control* o : seen) {
      if (o->container() != parent) continue;
      const vb::Geometry& h = o->geometry();
      const bool apart = g.left + g.width <= h.left || h.left + h.width <= g.left || g.top + g.height <= h.top ||
                         h.top + h.height <= g.top;
      EXPECT_TRUE(apart) << "covers " << o->key();
    }
    seen.push_back(c);
  }
}

}  // namespace vantrel::test
