#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "planar/vector.hpp"
#include "zorv_core/fight/combat.hpp"
#include "zorv_core/fight/event.hpp"
#include "zorv_core/fight/fighter.hpp"
#include "zorv_core/level/level.hpp"
#include "zorv_core/math.hpp"
#include "zorv_core/options.hpp"

// The items that drop onto the level during a fight: emeralds, stars and the
// three power items. Each kind has its own drop timer; an item falls, comes
// to rest and waits until a fighter touches it. Sizes scale with the level's
// tile size T.
namespace zorv_core::fight::pickups {

using Vec = planar::Vector<float>;
using combat::Feedback;
using event::Sink;
using fighter::Fighter;
using math::Rng;
using options::PickupRate;

enum class PickupKind : std::uint8_t {
  Emerald = 0,
  Star = 1,
  FirePower = 2,
  CapePower = 3,
  GiantPower = 4,
};

inline constexpr std::size_t PICKUP_KIND_COUNT = 5;

// One item on the level.
struct Pickup {
  Vec position;  // centre, level coordinates
  Vec velocity;  // per second; 0 once landed
  float bob = 0.0f;  // drawing phase: 0 at the drop, +3 per second at rest
  PickupKind kind = PickupKind::Emerald;
  bool landed = false;  // at rest for good

  friend bool operator==(const Pickup&, const Pickup&) = default;
};

struct Pickups {
  std::vector<Pickup> items;  // in drop order
  // Seconds to the next drop of each kind, indexed by PickupKind.
  std::array<float, PICKUP_KIND_COUNT> timers{4.0f, 16.0f, 18.0f, 22.0f, 10.0f};
  // How fast the timers run: off 0, few 0.5, normal 1, many 2 times real time.
  PickupRate rate = PickupRate::Normal;

  // An empty level and the first drops due; the rate stays.
  void reset();

  // Runs the drop timers and drops what falls due. `fighters` count the
  // emeralds already held; `positions` are the points items drop around.
  void spawn(const level::Level& level, std::span<const Fighter> fighters, std::span<const Vec> positions,
             Rng& rng, float dt);

  // Adds one item of the kind near the mean of `positions`: at a pickup
  // spot of the level within reach of it, else at any spot, else high up
  // at a random place across a level without spots.
  void drop(PickupKind kind, const level::Level& level, std::span<const Vec> positions, Rng& rng);

  // Moves the items and hands every touched one to the nearest fighter that
  // may collect (one flag per fighter; a false flag neither touches nor
  // receives items).
  void update(const level::Level& level, std::span<Fighter> fighters, std::span<const bool> may_collect,
              Sink& events, Feedback& feedback, float dt);

  // Whether an item of the kind lies on the level.
  bool lies(PickupKind kind) const;

  friend bool operator==(const Pickups&, const Pickups&) = default;
};

}  // namespace zorv_core::fight::pickups
