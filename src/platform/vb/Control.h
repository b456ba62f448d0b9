#pragma once
// The base of everything placed on a window: intrinsic controls, instrument controls and
// dataflow blocks alike. Each registers with its form by name, which serves lookup by name,
// wire resolution and rendering from one registry.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "platform/core/Bus.h"
#include "platform/vb/Appearance.h"
#include "platform/vb/Color.h"

namespace vb {

class Form;

// A model that a renderer watches. Notifications say only "something changed"; the renderer
// reads the state it needs, so a hundred changes between two paints cost one repaint.
class Observable {
 public:
  using Token = uint64_t;
  Token subscribe(std::function<void()> fn);
  void unsubscribe(Token t);

 protected:
  void notifyChanged();

 private:
  std::map<Token, std::function<void()>> observers_;
  Token next_ = 1;
};

struct Geometry {  // twips, relative to the container
  int32_t left = 0, top = 0, width = 0, height = 0;
};

class Control : public core::Endpoint, public Observable {
 public:
  // `index` >= 0 makes the control an element of the control array `name`.
  Control(Form& form, std::string_view kind, std::string name, int16_t index = -1);
  ~Control() override;
  Control(const Control&) = delete;
  Control& operator=(const Control&) = delete;

  const std::string& kind() const { return kind_; }   // "CommandButton", "CScope", "AnalogInScan"...
  const std::string& name() const { return name_; }
  int16_t index() const { return index_; }             // -1 when not in an array
  std::string key() const;                             // "Command6(3)" or "Command6"
  Form& form() const { return form_; }

  bool visible() const { return visible_; }
  void setVisible(bool v);
  bool enabled() const { return enabled_; }
  void setEnabled(bool e);
  const Geometry& geometry() const { return geometry_; }
  void setGeometry(int32_t left, int32_t top, int32_t width, int32_t height);
  int32_t width() const { return geometry_.width; }
  void setWidth(int32_t w);
  Color foreColor() const { return foreColor_; }
  void setForeColor(Color c);
  Color backColor() const { return backColor_; }
  void setBackColor(Color c);
  const Font& font() const { return font_; }
  void setFont(Font f);
  void setFontSize(float points);
  void setFontBold(bool bold);
  // The frame or picture box holding this control; nullptr for the form itself.
  Control* container() const { return container_; }
  void setContainer(Control* c);
  // Blocks (scan, timers, user blocks...) are invisible at run time and never rendered.
  virtual bool rendered() const { return true; }

  // core::Endpoint: by default a control has no members and no events; kinds add theirs.
  bool deliver(std::string_view member, const core::Value& value) override;
  bool hasMember(std::string_view member) const override;
  bool hasEvent(std::string_view event) const override;
  std::string endpointPath() const override;

  // True while the operator may act on it: enabled and visible, on a shown, enabled form.
  bool operable() const;

 protected:
  // Raises one of this control's events on the bus (dropped before the wiring is active).
  void raise(std::string_view event, const core::Value& value = {});
  void changed() { notifyChanged(); }
  // Runs an event handler when one is attached. A copy runs, so a handler may replace itself.
  static void fire(const std::function<void()>& handler) {
    if (!handler) return;
    const auto h = handler;
    h();
  }
  // Called after the enabled state changed (timers arm on it).
  virtual void enabledChanged() {}
  // The form's lifecycle: after it was created (before its Load handling), and when it is
  // being destroyed by an unload that went through.
  virtual void formLoaded() {}
  virtual void formUnloaded() {}

 private:
  friend class Form;
  Form& form_;
  std::string kind_;
  std::string name_;
  int16_t index_;
  bool visible_ = true;
  bool enabled_ = true;
  Geometry geometry_;
  Color foreColor_ = colors::ButtonText;
  Color backColor_ = colors::ButtonFace;
  Control* container_ = nullptr;
  Font font_;
};

}  // namespace vb
