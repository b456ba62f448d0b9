#pragma once
// A control array: elements sharing one name, told apart by their index ("Command6(3)").
// The indexes need not be contiguous. Elements are made with the array, in index order, as
// T(form, name, index).
//
//   vb::ControlArray<vb::OptionButton> Option1{*this, "Option1", 2};       // indexes 0, 1
//   vb::ControlArray<vb::Label> Label9{*this, "Label9", {0, 3, 4}};
//   Option1(1).setCaption("Celsius");
//   Option1.onClick = [this](int16_t Index) { Option1_Click(Index); };
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace vb {

class Form;

template <class T>
class ControlArray {
  using Items = std::vector<std::unique_ptr<T>>;

 public:
  using IndexedHandler = std::function<void(int16_t Index)>;

  ControlArray(Form& form, std::string name, std::initializer_list<int16_t> indexes) : name_(std::move(name)) {
    std::vector<int16_t> sorted(indexes);
    std::sort(sorted.begin(), sorted.end());
    if (std::adjacent_find(sorted.begin(), sorted.end()) != sorted.end())
      throw std::invalid_argument("control array " + name_ + ": index given twice");
    for (int16_t i : sorted) items_.push_back(std::make_unique<T>(form, name_, i));
  }
  // Indexes 0 to count - 1.
  ControlArray(Form& form, std::string name, int16_t count) : name_(std::move(name)) {
    for (int16_t i = 0; i < count; ++i) items_.push_back(std::make_unique<T>(form, name_, i));
  }
  ControlArray(const ControlArray&) = delete;
  ControlArray& operator=(const ControlArray&) = delete;

  const std::string& name() const { return name_; }
  // The element with index i; std::out_of_range when there is none.
  T& operator()(int16_t i) const {
    if (T* e = find(i)) return *e;
    throw std::out_of_range("control array " + name_ + " has no element " + std::to_string(i));
  }
  T* find(int16_t i) const {
    for (const auto& e : items_)
      if (e->index() == i) return e.get();
    return nullptr;
  }
  bool contains(int16_t i) const { return find(i) != nullptr; }
  int16_t count() const { return int16_t(items_.size()); }
  // Lowest and highest index; both -1 for an empty array.
  int16_t lBound() const { return items_.empty() ? int16_t(-1) : items_.front()->index(); }
  int16_t uBound() const { return items_.empty() ? int16_t(-1) : items_.back()->index(); }

  // Elements in index order.
  class iterator {
   public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = T;
    using difference_type = std::ptrdiff_t;
    using pointer = T*;
    using reference = T&;
    iterator() = default;
    explicit iterator(typename Items::const_iterator it) : it_(it) {}
    T& operator*() const { return **it_; }
    T* operator->() const { return it_->get(); }
    iterator& operator++() {
      ++it_;
      return *this;
    }
    iterator operator++(int) {
      iterator old = *this;
      ++it_;
      return old;
    }
    bool operator==(const iterator&) const = default;

   private:
    typename Items::const_iterator it_{};
  };
  iterator begin() const { return iterator(items_.cbegin()); }
  iterator end() const { return iterator(items_.cend()); }

  // Attaches `fn` to the handler `member` of every element, called with the element's index.
  void on(std::function<void()> T::*member, IndexedHandler fn) {
    for (const auto& e : items_) {
      const int16_t i = e->index();
      (*e).*member = [fn, i] { fn(i); };
    }
  }

 private:
  // Assigning an indexed handler to one of these attaches it to every element; the element
  // kind needs the matching handler only when it is assigned.
  template <class Select>
  class Slot {
   public:
    explicit Slot(ControlArray& array) : array_(array) {}
    Slot(const Slot&) = delete;
    Slot& operator=(IndexedHandler fn) {
      for (const auto& e : array_.items_) {
        const int16_t i = e->index();
        Select::get(*e) = [fn, i] { fn(i); };
      }
      return *this;
    }

   private:
    ControlArray& array_;
  };
  struct SelectClick {
    static auto& get(T& c) { return c.onClick; }
  };
  struct SelectChange {
    static auto& get(T& c) { return c.onChange; }
  };
  struct SelectTimer {
    static auto& get(T& c) { return c.onTimer; }
  };

  std::string name_;
  Items items_;

 public:
  Slot<SelectClick> onClick{*this};
  Slot<SelectChange> onChange{*this};
  Slot<SelectTimer> onTimer{*this};
};

}  // namespace vb
