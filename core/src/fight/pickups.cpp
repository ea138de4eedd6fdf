/*
 * Runs the match's item drops. Per-kind timers drain at a rate-scaled pace, and a kind drops only
 * while none of it lies in play. Items fall under gravity until they land, and any item whose
 * reach capsule touches a fighter allowed to collect is given to the nearest such fighter and
 * removed. reset sets the timers and storage, so it comes before spawn and update, and timers are
 * indexed by PickupKind value.
 */
#include "zorv_core/fight/pickups.hpp"

#include <algorithm>
#include <cstddef>
#include <limits>
#include <optional>

#include "hullcast/convex.hpp"
#include "zorv_core/level/level.hpp"

namespace zorv_core::fight::pickups {

namespace {

using fighter::PowerForm;

// Half extents of an item's falling body, in tiles.
constexpr float BODY_W = 0.33333334f;
constexpr float BODY_H = 0.375f;
// How far beyond its body an item can be touched, in tiles.
constexpr float REACH = 0.20833333f;

// The result multiplies dt for every timer, so Many drains timers twice as fast and Few half as
// fast.
float rate_factor(PickupRate rate) {
  switch (rate) {
    case PickupRate::Off:
      return 0.0f;
    case PickupRate::Few:
      return 0.5f;
    case PickupRate::Normal:
      return 1.0f;
    case PickupRate::Many:
      return 2.0f;
  }
  return 1.0f;
}

void give(Fighter& f, PickupKind kind, Sink& events, Feedback& feedback) {
  switch (kind) {
    case PickupKind::Emerald: {
      const bool was_super = f.super_time > 0.0f;
      f.collect_emerald(events);
      // The screen flash is raised only on the step this emerald turns super on.
      if (!was_super && f.super_time > 0.0f) feedback.raise_flash(1.0f, 1.0f);
      return;
    }
    case PickupKind::Star:
      f.collect_star(events);
      return;
    case PickupKind::FirePower:
      f.collect_power(PowerForm::Fire, events);
      return;
    case PickupKind::CapePower:
      f.collect_power(PowerForm::Cape, events);
      return;
    case PickupKind::GiantPower:
      f.collect_power(PowerForm::Giant, events);
      return;
  }
}

}  // namespace

void Pickups::reset() {
  items.clear();
  // A kind drops only while none of it lies, so there are never more items
  // than kinds: the list never grows during a match.
  items.reserve(PICKUP_KIND_COUNT);
  // The order follows the PickupKind values that spawn uses as indices; slots 0 and 1 are the
  // emerald and star timers.
  timers = {4.0f, 16.0f, 18.0f, 22.0f, 10.0f};
}

bool Pickups::lies(PickupKind kind) const {
  return std::any_of(items.begin(), items.end(), [kind](const Pickup& p) { return p.kind == kind; });
}

void Pickups::spawn(const level::Level& level, std::span<const Fighter> fighters, std::span<const Vec> positions,
                    Rng& rng, float dt) {
  if (rate == PickupRate::Off) return;
  const float k = dt * rate_factor(rate);

  timers[0] -= k;
  timers[1] -= k;

  unsigned held = 0;
  // No emerald drops once the fighters hold 14 between them.
  for (const Fighter& f : fighters) held += f.emeralds;
  if (timers[0] <= 0.0f && !lies(PickupKind::Emerald) && held < 14) {
    drop(PickupKind::Emerald, level, positions, rng);
    timers[0] = rng.range(6.0f, 9.5f);
  }
  if (timers[1] <= 0.0f && !lies(PickupKind::Star)) {
    drop(PickupKind::Star, level, positions, rng);
    timers[1] = rng.range(18.0f, 26.0f);
  }

  // The power items set their next timer before they drop.
  struct Power {
    PickupKind kind;
    float lo;
    float hi;
  };
  constexpr Power powers[] = {
      {PickupKind::FirePower, 24.0f, 34.0f},
      {PickupKind::CapePower, 24.0f, 34.0f},
      {PickupKind::GiantPower, 16.0f, 24.0f},
  };
  for (const Power& p : powers) {
    // Power kinds find their timer by casting the kind to an index.
    float& timer = timers[static_cast<std::size_t>(p.kind)];
    timer -= k;
    if (timer <= 0.0f && !lies(p.kind)) {
      timer = rng.range(p.lo, p.hi);
      drop(p.kind, level, positions, rng);
    }
  }
}

void Pickups::drop(PickupKind kind, const level::Level& level, std::span<const Vec> positions, Rng& rng) {
  const float t = level.tile_size;
  Vec sum{0.0f, 0.0f};
  for (const Vec p : positions) sum = sum + p;
  // The centre is the mean of positions. An empty span divides by 1 and gives the origin.
  const Vec centre = sum * (1.0f / static_cast<float>(std::max<std::size_t>(positions.size(), 1)));

  const std::vector<Vec>& spots = level.pickup_spots;
  const float near = 33.333332f * t;
  const auto close = [&](const Vec s) { return math::magnitude(s - centre) < near; };

  Vec position;
  if (spots.empty()) {
    const float w = level.size.x;
    position = Vec{rng.range(0.1f * w, 0.9f * w), 2.5f * t};
  } else {
    // Among the spots near the centre, or among all when none is near; the
    // chosen one is found by counting, so nothing is gathered.
    const auto candidates = static_cast<std::size_t>(std::count_if(spots.begin(), spots.end(), close));
    Vec spot;
    if (candidates > 0) {
      // This takes the k-th close spot in order. With three close spots and a draw of 1, the
      // second one is chosen.
      std::size_t left = rng.below(candidates);
      for (const Vec s : spots) {
        if (!close(s)) continue;
        if (left == 0) {
          spot = s;
          break;
        }
        --left;
      }
    } else {
      spot = spots[rng.below(spots.size())];
    }
    const Vec feet = level.free_feet(spot.x, spot.y, BODY_W * t, BODY_H * t);
    // The item starts above the free feet by half a tile plus its body half height.
    position = Vec{feet.x, feet.y - (0.5f * t + BODY_H * t)};
  }
  // New items begin falling at 1.25 tiles per second and are not landed.
  items.push_back(Pickup{position, Vec{0.0f, 1.25f * t}, 0.0f, kind, false});
}

void Pickups::update(const level::Level& level, std::span<Fighter> fighters, std::span<const bool> may_collect,
                     Sink& events, Feedback& feedback, float dt) {
  const float t = level.tile_size;
  // Only indices present in both spans are considered.
  const std::size_t count = std::min(fighters.size(), may_collect.size());

  // Scratch kept between steps for its storage only.
  thread_local std::vector<std::uint8_t> marks;
  thread_local hullcast::Convex reach;
  thread_local hullcast::Convex body;
  marks.reserve(PICKUP_KIND_COUNT);
  marks.assign(items.size(), 0);
  bool any = false;

  for (std::size_t i = 0; i < items.size(); ++i) {
    Pickup& item = items[i];
    if (item.landed) {
      item.bob += 3.0f * dt;
    } else {
      // Only items still falling feel gravity; a landed item just advances its bob phase.
      item.velocity.y += 10.833333f * t * dt;
      const level::Impacts impacts =
          level.move_along(item.position, BODY_W * t, BODY_H * t, 0.0f, 1.0f, item.velocity, dt, false);
      if (impacts.ground) {
        item.velocity = Vec{0.0f, 0.0f};
        item.landed = true;
      }
    }
    // The touch area is the body capsule grown by REACH on both half extents.
    level::place_capsule(reach, item.position.x, item.position.y, BODY_W * t + REACH * t, BODY_H * t + REACH * t,
                         0.0f, 1.0f);
    for (std::size_t j = 0; j < count; ++j) {
      if (!may_collect[j]) continue;
      fighters[j].body_into(body);
      if (reach.collision_info(body)) {
        marks[i] = 1;
        any = true;
        // One allowed fighter is enough to mark an item; who gets it is decided below.
        break;
      }
    }
  }
  if (!any) return;

  // Touched items go, in order, to the nearest fighter that may collect.
  std::size_t kept = 0;
  for (std::size_t i = 0; i < items.size(); ++i) {
    // Items are compacted in place. kept never exceeds i, so an unread item is never overwritten.
    const Pickup item = items[i];
    if (!marks[i]) {
      items[kept++] = item;
      continue;
    }
    std::optional<std::size_t> nearest;
    float best = std::numeric_limits<float>::infinity();
    for (std::size_t j = 0; j < count; ++j) {
      if (!may_collect[j]) continue;
      const float d = math::magnitude(fighters[j].mover.pos - item.position);
      // On equal distance the lowest index keeps the item.
      if (!nearest || d < best) {
        nearest = j;
        best = d;
      }
    }
    // A marked item always has some allowed fighter, so it is handed out and then dropped from the
    // list.
    if (nearest) give(fighters[*nearest], item.kind, events, feedback);
  }
  items.resize(kept);
}

}  // namespace zorv_core::fight::pickups
