#pragma once

#include <cstddef>
#include <list>
#include <unordered_map>
#include <utility>

namespace vellum::lru {

// A cache that holds at most `capacity` entries and, when full, evicts the
// entry used least recently. `get` and `put` both count as a use.
template <class K, class V, class Hash = std::hash<K>>
class LruCache {
public:
    explicit LruCache(std::size_t capacity) : capacity_(capacity) {}

    V* get(const K& key) {
        auto it = index_.find(key);
        if (it == index_.end()) return nullptr;
        order_.splice(order_.begin(), order_, it->second);
        return &it->second->second;
    }

    // Does not change the recency order.
    const V* peek(const K& key) const {
        auto it = index_.find(key);
        return it == index_.end() ? nullptr : &it->second->second;
    }

    void put(K key, V value) {
        if (capacity_ == 0) return;
        if (auto it = index_.find(key); it != index_.end()) {
            it->second->second = std::move(value);
            order_.splice(order_.begin(), order_, it->second);
            return;
        }
        if (order_.size() == capacity_) {
            index_.erase(order_.back().first);
            order_.pop_back();
        }
        order_.emplace_front(key, std::move(value));
        index_.emplace(std::move(key), order_.begin());
    }

    // A new capacity; shrinking drops the least recently used entries.
    void resize(std::size_t capacity) {
        capacity_ = capacity;
        while (order_.size() > capacity_) {
            index_.erase(order_.back().first);
            order_.pop_back();
        }
    }

    void clear() {
        index_.clear();
        order_.clear();
    }

    std::size_t len() const { return order_.size(); }
    std::size_t capacity() const { return capacity_; }

private:
    using Entry = std::pair<K, V>;
    std::size_t capacity_;
    std::list<Entry> order_;  // most recent first
    std::unordered_map<K, typename std::list<Entry>::iterator, Hash> index_;
};

}  // namespace vellum::lru
