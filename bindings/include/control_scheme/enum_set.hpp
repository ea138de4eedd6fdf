#pragma once

#include <bitset>
#include <cstddef>
#include <optional>

namespace control_scheme::enum_set {

// A set of the values of an enumeration numbered 0 to N - 1, walked in
// numbering order.
template <class E, std::size_t N>
class EnumSet {
 public:
  bool contains(E value) const {
    const auto i = index(value);
    return i < N && bits_.test(i);
  }
  // True when the value was not in the set before.
  bool insert(E value) {
    const auto i = index(value);
    if (i >= N || bits_.test(i)) return false;
    bits_.set(i);
    return true;
  }
  // True when the value was in the set.
  bool erase(E value) {
    const auto i = index(value);
    if (i >= N || !bits_.test(i)) return false;
    bits_.reset(i);
    return true;
  }
  void clear() { bits_.reset(); }
  bool empty() const { return bits_.none(); }
  std::size_t size() const { return bits_.count(); }

  // The member with the lowest number.
  std::optional<E> first() const {
    for (std::size_t i = 0; i < N; ++i) {
      if (bits_.test(i)) return static_cast<E>(i);
    }
    return std::nullopt;
  }

  template <class F>
  void for_each(F&& f) const {
    for (std::size_t i = 0; i < N; ++i) {
      if (bits_.test(i)) f(static_cast<E>(i));
    }
  }

  friend bool operator==(const EnumSet&, const EnumSet&) = default;

 private:
  static std::size_t index(E value) { return static_cast<std::size_t>(value); }
  std::bitset<N> bits_;
};

}  // namespace control_scheme::enum_set
