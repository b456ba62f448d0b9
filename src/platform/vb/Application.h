#pragma once
// All windows of one running system, in the order they were made, and the bus they share.
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "platform/core/Bus.h"
#include "platform/core/Runtime.h"

namespace daq {
class BoardLibrary;
}

namespace vb {

class Form;

class Application {
 public:
  explicit Application(core::Runtime& runtime);
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;

  core::Runtime& runtime() const { return runtime_; }
  core::Bus& bus() { return bus_; }
  bool wiringActive() const { return wiringActive_; }
  void setWiringActive() { wiringActive_ = true; }
  // Brings the wire table into force; what it runs is installed by whoever holds the table
  // (blocks::setWireTable). Every window's Wire1 calls it. Throws std::logic_error when no
  // table was given.
  void setWiringActivation(std::function<void()> activate) { activateWiring_ = std::move(activate); }
  void activateWiring();

  // The board library the acquisition blocks act through; without one they read 0.
  daq::BoardLibrary* boardLibrary() const { return boardLibrary_; }
  void setBoardLibrary(daq::BoardLibrary* library) { boardLibrary_ = library; }

  // Every window object, in declaration order.
  const std::vector<Form*>& forms() const { return forms_; }
  // The windows in existence, in creation (Load) order.
  std::vector<Form*> existing() const;
  Form* form(std::string_view name) const;
  int16_t visibleCount() const;

 private:
  friend class Form;
  void registerForm(Form* f) { forms_.push_back(f); }
  void unregisterForm(Form* f);
  void created(Form* f);
  void destroyed(Form* f);

  core::Runtime& runtime_;
  core::Bus bus_;
  bool wiringActive_ = false;
  std::function<void()> activateWiring_;
  daq::BoardLibrary* boardLibrary_ = nullptr;
  std::vector<Form*> forms_;
  std::vector<Form*> creationOrder_;
};

}  // namespace vb
