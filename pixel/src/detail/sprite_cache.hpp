#pragma once

#include <memory>
#include <unordered_map>

#include "zorv_pixel/art/raster.hpp"

// The per-thread art caches: a map from a key to the shared sprite painted
// for it, filled on the first request and never emptied during play.
namespace zorv_pixel::detail {

template <typename Key>
using SpriteCache = std::unordered_map<Key, art::raster::SharedSprite>;

// The cached sprite of the key, painted by `paint` on a miss.
template <typename Key, typename Paint>
art::raster::SharedSprite cached_sprite(SpriteCache<Key>& cache, const Key& key, Paint&& paint) {
  if (const auto hit = cache.find(key); hit != cache.end()) return hit->second;
  art::raster::SharedSprite sprite = std::make_shared<const art::raster::Sprite>(paint());
  cache.emplace(key, sprite);
  return sprite;
}

}  // namespace zorv_pixel::detail
