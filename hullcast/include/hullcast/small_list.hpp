#pragma once

#include <cstddef>
#include <memory>
#include <span>
#include <type_traits>
#include <vector>

namespace hullcast {

// A growable list that keeps its first N items inline and moves to the heap
// only when it outgrows them, so the collision search allocates nothing for
// the small sizes it meets in practice while still accepting any size.
template <typename T, std::size_t N>
class SmallList {
  static_assert(std::is_trivially_copyable_v<T> && std::is_trivially_destructible_v<T>);

 public:
  SmallList() {}
  SmallList(const SmallList& other) { append(other.span()); }
  SmallList& operator=(const SmallList& other) {
    if (this != &other) {
      clear();
      append(other.span());
    }
    return *this;
  }

  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  T* data() { return spilled_ ? heap_.data() : slots_.items; }
  const T* data() const { return spilled_ ? heap_.data() : slots_.items; }
  T& operator[](std::size_t i) { return data()[i]; }
  const T& operator[](std::size_t i) const { return data()[i]; }
  T* begin() { return data(); }
  T* end() { return data() + size_; }
  const T* begin() const { return data(); }
  const T* end() const { return data() + size_; }
  T& back() { return data()[size_ - 1]; }
  std::span<T> span() { return {data(), size_}; }
  std::span<const T> span() const { return {data(), size_}; }
  operator std::span<const T>() const { return span(); }

  void clear() {
    size_ = 0;
    heap_.clear();
    spilled_ = false;
  }

  void push_back(const T& item) {
    if (!spilled_ && size_ < N) {
      std::construct_at(&slots_.items[size_], item);
    } else {
      if (!spilled_) {
        heap_.assign(slots_.items, slots_.items + size_);
        spilled_ = true;
      }
      heap_.push_back(item);
    }
    ++size_;
  }

  void pop_back() {
    --size_;
    if (spilled_) heap_.pop_back();
  }

  // Keeps only the first `count` items (count <= size()).
  void truncate(std::size_t count) {
    size_ = count;
    if (spilled_) heap_.resize(count);
  }

  void append(std::span<const T> items) {
    for (const T& item : items) push_back(item);
  }

 private:
  // Left uninitialised: the slots below size_ are the only live ones.
  union Slots {
    Slots() {}
    T items[N];
  };
  Slots slots_;
  std::vector<T> heap_;
  std::size_t size_ = 0;
  bool spilled_ = false;
};

}  // namespace hullcast
