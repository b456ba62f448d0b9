#pragma once
// A window: created hidden (Load), shown and hidden any number of times, unloaded only on the
// way to the end. The system's windows derive from it and override the handlers.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/vb/Control.h"

namespace vb {

class Application;

// Why an unload was asked for (the UnloadMode of the close handling).
enum class UnloadMode : int16_t { FormControlMenu = 0, FromCode = 1, AppWindows = 2, TaskManager = 3 };

class Form : public Observable {
 public:
  Form(Application& app, std::string name, std::string caption, bool closeBox);
  virtual ~Form();
  Form(const Form&) = delete;
  Form& operator=(const Form&) = delete;

  Application& app() const { return app_; }
  const std::string& name() const { return name_; }

  const std::string& caption() const { return caption_; }
  void setCaption(std::string c);
  bool closeBox() const { return closeBox_; }
  int32_t width() const { return width_; }    // twips, outer size
  int32_t height() const { return height_; }
  void setSize(int32_t width, int32_t height);
  Color backColor() const { return backColor_; }
  void setBackColor(Color c);
  // A disabled window ignores the operator (its controls are not operable); code still acts.
  bool enabled() const { return enabled_; }
  void setEnabled(bool e);

  // Lifecycle. exists(): created and not unloaded. loading(): its Load handling is running.
  bool exists() const { return exists_; }
  bool loading() const { return loading_; }
  bool visible() const { return exists_ && visible_; }
  // Creates the window, hidden, and runs its Load handling; nothing when it exists or is
  // being created.
  void Load();
  void Show();   // loads first when needed; modeless
  void Hide();
  // Runs the close handling (which may cancel), then the Unload handling, then destroys the
  // window. Returns true when the window was unloaded. An unload already under way: nothing.
  bool Unload(UnloadMode mode = UnloadMode::FromCode);
  void ZOrder();  // brings the window to the front
  uint64_t frontCount() const { return front_; }  // how often it was brought to the front

  // The operator's close box. A window without one ignores it.
  void requestClose();

  Control* control(std::string_view name, int16_t index = -1) const;
  const std::vector<Control*>& controls() const { return controls_; }

 protected:
  virtual void Form_Load() {}
  // The close handling; set Cancel to -1 (true) to refuse.
  virtual void Form_QueryUnload(int16_t& Cancel, UnloadMode mode) {
    (void)Cancel;
    (void)mode;
  }
  virtual void Form_Unload(int16_t& Cancel) { (void)Cancel; }

 private:
  friend class Control;
  void registerControl(Control* c);
  void unregisterControl(Control* c);

  Application& app_;
  std::string name_;
  std::string caption_;
  bool closeBox_;
  int32_t width_ = 4800;
  int32_t height_ = 3600;
  Color backColor_ = colors::ButtonFace;
  bool exists_ = false;
  bool loading_ = false;
  bool visible_ = false;
  bool enabled_ = true;
  bool unloading_ = false;
  uint64_t front_ = 0;
  std::vector<Control*> controls_;
};

}  // namespace vb
