#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace vellum::slot_map {

// A key of a slot map: slot index and slot version (never 0).
struct Key {
    std::uint32_t index = 0;
    std::uint32_t version = 0;

    friend bool operator==(const Key&, const Key&) = default;
    friend auto operator<=>(const Key&, const Key&) = default;
};

// A list of slots whose keys stay unique: removing a value changes its slot's
// version, so an old key never matches the slot again, also after the slot is
// reused. Free slots are reused most recently freed first.
// K is any aggregate of a 32-bit `index` and a 32-bit `version`.
template <class T, class K = Key>
class SlotMap {
public:
    K insert(T value) {
        if (!free_.empty()) {
            const std::uint32_t index = free_.back();
            free_.pop_back();
            Slot& slot = slots_[index];
            slot.value.emplace(std::move(value));
            ++len_;
            return K{index, slot.version};
        }
        slots_.push_back(Slot{1, std::optional<T>(std::move(value))});
        ++len_;
        return K{static_cast<std::uint32_t>(slots_.size() - 1), 1};
    }

    T* get(K key) {
        if (key.index >= slots_.size()) return nullptr;
        Slot& slot = slots_[key.index];
        if (slot.version != key.version || !slot.value) return nullptr;
        return &*slot.value;
    }
    const T* get(K key) const { return const_cast<SlotMap*>(this)->get(key); }
    bool contains(K key) const { return get(key) != nullptr; }

    // Takes the value out; a stale key gives none.
    std::optional<T> remove(K key) {
        if (get(key) == nullptr) return std::nullopt;
        Slot& slot = slots_[key.index];
        std::optional<T> out(std::move(slot.value));
        slot.value.reset();
        slot.version = slot.version == UINT32_MAX ? 1 : slot.version + 1;
        free_.push_back(key.index);
        --len_;
        return out;
    }

    std::size_t len() const { return len_; }
    bool empty() const { return len_ == 0; }

    // Visits every live entry in slot-index order.
    template <class F>
    void for_each(F&& f) {
        for (std::uint32_t i = 0; i < slots_.size(); ++i) {
            if (slots_[i].value) f(K{i, slots_[i].version}, *slots_[i].value);
        }
    }

    // Visits live entries in slot-index order until `f` returns true; returns
    // whether it did.
    template <class F>
    bool find_if(F&& f) const {
        for (std::uint32_t i = 0; i < slots_.size(); ++i) {
            if (slots_[i].value && f(K{i, slots_[i].version}, *slots_[i].value)) return true;
        }
        return false;
    }

    // Every live key in slot-index order.
    std::vector<K> keys() const {
        std::vector<K> out;
        out.reserve(len_);
        for (std::uint32_t i = 0; i < slots_.size(); ++i) {
            if (slots_[i].value) out.push_back(K{i, slots_[i].version});
        }
        return out;
    }

private:
    struct Slot {
        std::uint32_t version;
        std::optional<T> value;
    };
    std::vector<Slot> slots_;
    std::vector<std::uint32_t> free_;
    std::size_t len_ = 0;
};

}  // namespace vellum::slot_map
