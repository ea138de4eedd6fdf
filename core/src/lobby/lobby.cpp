/*
 * Runs the character-select lobby: each input device owns one human slot, hosts one computer slot,
 * or has none. `update` sends each device's menu input to `device_step`, which picks the branch by
 * that relationship, and then `settle_cpus` keeps computer picks clear of human ones and marks
 * them ready. Kinds sit in a grid four columns wide, and `step` moves a human's pick through it
 * while skipping kinds other humans hold. `party` turns the slots into the match lineup.
 */
#include "zorv_core/lobby.hpp"

#include <algorithm>
#include <cstdint>

#include "scalars/math.hpp"

namespace zorv_core::lobby {

namespace {

constexpr std::size_t KINDS = roster::KIND_COUNT;
constexpr std::int64_t COLUMNS = 4;

// Wraps a signed column or kind into 0..m-1.
std::size_t wrap(std::int64_t v, std::int64_t m) { return static_cast<std::size_t>(scalars::rem_euclid(v, m)); }

bool contains(const std::vector<std::size_t>& list, std::size_t kind) {
  return std::find(list.begin(), list.end(), kind) != list.end();
}

// The lowest kind not in `list`, or `keep` when all eight are listed.
std::size_t lowest_not_in(const std::vector<std::size_t>& list, std::size_t keep) {
  for (std::size_t k = 0; k < KINDS; ++k) {
    if (!contains(list, k)) return k;
  }
  return keep;
}

}  // namespace

// ---- Party ----

Party Party::initial() {
  // Only the first two entries are counted; the two computer entries fill the rest of the array.
  Party p;
  p.entries = {{
      {Control::human(0), CharacterKind::Dusko},
      {Control::human(1), CharacterKind::TurboMechaKestri},
      {Control::cpu(), CharacterKind::Dusko},
      {Control::cpu(), CharacterKind::Dusko},
  }};
  p.count = 2;
  return p;
}

// Taking the min keeps a count larger than the array inside it.
std::span<const Entry> Party::counted() const {
  return std::span<const Entry>(entries).first(scalars::min(count, entries.size()));
}

// An empty counted list also counts as watched.
bool Party::watched() const {
  const auto e = counted();
  return std::all_of(e.begin(), e.end(), [](const Entry& x) { return x.control.is_cpu(); });
}

// ---- Queries ----

bool Lobby::can_start() const {
  return slots.size() >= 2 && std::all_of(slots.begin(), slots.end(), [](const LobbySlot& s) { return s.ready; });
}

std::size_t Lobby::humans() const {
  return static_cast<std::size_t>(
      std::count_if(slots.begin(), slots.end(), [](const LobbySlot& s) { return s.control.is_human(); }));
}

std::size_t Lobby::hosts() const {
  return static_cast<std::size_t>(std::count_if(slots.begin(), slots.end(), [](const LobbySlot& s) {
    return s.control.is_cpu() && s.host.has_value();
  }));
}

std::optional<std::size_t> Lobby::slot_of(std::size_t device) const {
  for (std::size_t i = 0; i < slots.size(); ++i) {
    if (slots[i].control.is_human_on(device)) return i;
  }
  return std::nullopt;
}

std::optional<std::size_t> Lobby::hosted_by(std::size_t device) const {
  for (std::size_t i = 0; i < slots.size(); ++i) {
    if (slots[i].control.is_cpu() && slots[i].host == device) return i;
  }
  return std::nullopt;
}

bool Lobby::blocked(std::size_t slot, std::size_t kind) const {
  for (std::size_t i = 0; i < slots.size(); ++i) {
    if (i != slot && slots[i].control.is_human() && slots[i].kind == kind) return true;
  }
  return false;
}

// Computer slots count as holding their kind here too. When every kind is held, kind 0 is
// returned.
std::size_t Lobby::lowest_free_kind() const {
  std::vector<std::size_t> held;
  for (const auto& s : slots) held.push_back(s.kind);
  return lowest_not_in(held, 0);
}

// ---- Changes ----

bool Lobby::join(std::size_t device) {
  // The new human slot starts unready.
  if (slots.size() >= MAX_SLOTS || slot_of(device) || hosted_by(device)) return false;
  slots.push_back(LobbySlot{Control::human(device), std::nullopt, lowest_free_kind(), false});
  return true;
}

// Removal takes the last computer slot without a host; hosted ones are never removed here. If both
// flags are set, the back sound replaces the confirm sound.
void Lobby::shared(bool add, bool remove, Update& out) {
  if (add && slots.size() < MAX_SLOTS) {
    slots.push_back(LobbySlot{Control::cpu(), std::nullopt, lowest_free_kind(), true});
    out.sound = SOUND_CONFIRM;
  }
  if (remove) {
    for (std::size_t i = slots.size(); i-- > 0;) {
      if (slots[i].control.is_cpu() && !slots[i].host) {
        slots.erase(slots.begin() + static_cast<std::ptrdiff_t>(i));
        out.sound = SOUND_BACK;
        break;
      }
    }
  }
}

// Left/right tries c+dx, then c+2dx, then c-dx, each wrapped within the same row of four. For
// example, c=3 with dx=1 tries columns 0, 1 and 2. If all three are blocked, it falls through to
// the vertical case.
std::size_t Lobby::step(std::size_t slot, int dx, int dy) const {
  const std::size_t r = slots[slot].kind;
  const auto c = static_cast<std::int64_t>(r % 4);
  const std::size_t base = r - static_cast<std::size_t>(c);
  if (dx != 0) {
    for (const std::int64_t column : {c + dx, c + 2 * std::int64_t{dx}, c - dx}) {
      const std::size_t kind = base + wrap(column, COLUMNS);
      if (!blocked(slot, kind)) return kind;
    }
  }
  if (dy != 0) {
    // Moves to the row above or below, wrapping over all kinds, and then takes the free column
    // nearest to c.
    const std::size_t other = wrap(static_cast<std::int64_t>(r) + 4 * std::int64_t{dy}, KINDS);
    const std::size_t other_base = other - other % 4;
    std::optional<std::size_t> best;
    std::int64_t best_distance = 0;
    for (std::int64_t column = 0; column < COLUMNS; ++column) {
      const std::size_t kind = other_base + static_cast<std::size_t>(column);
      if (blocked(slot, kind)) continue;
      const std::int64_t distance = column > c ? column - c : c - column;
      // Columns go up, so a strictly nearer one is needed to replace the
      // lower column on a tie.
      if (!best || distance < best_distance) {
        best = kind;
        best_distance = distance;
      }
    }
    return best.value_or(r);
  }
  return r;
}

// Computer slots are handled in slot order. An unhosted computer also avoids the kinds of earlier
// computers when any human is present. A hosted computer only avoids human kinds. A clashing kind
// becomes the lowest kind not in the avoid list, or stays unchanged when every kind is listed.
void Lobby::settle_cpus() {
  std::vector<std::size_t> human_kinds;
  for (const auto& s : slots) {
    if (s.control.is_human()) human_kinds.push_back(s.kind);
  }
  std::vector<std::size_t> taken = human_kinds;
  for (auto& s : slots) {
    if (!s.control.is_cpu()) continue;
    const bool distinct = !s.host && !human_kinds.empty();
    const auto& avoid = distinct ? taken : human_kinds;
    if (contains(avoid, s.kind)) s.kind = lowest_not_in(avoid, s.kind);
    taken.push_back(s.kind);
    s.ready = true;
  }
}

// Humans must confirm again, while computers stay ready.
void Lobby::reready() {
  for (auto& s : slots) s.ready = s.control.is_cpu();
}

Party Lobby::party() const {
  Party p = Party::initial();
  // The count never drops below 2, even with fewer slots; unfilled entries keep the defaults from
  // `initial`.
  p.count = scalars::clamp<std::size_t>(slots.size(), 2, MAX_SLOTS);
  for (std::size_t i = 0; i < slots.size() && i < MAX_SLOTS; ++i) {
    p.entries[i] = Entry{slots[i].control, roster::ALL_KINDS[slots[i].kind % KINDS]};
  }
  return p;
}

// ---- The step ----

Update Lobby::update(const std::array<intent::MenuInput, input::SEAT_COUNT>& inputs) {
  Update out;
  for (std::size_t d = 0; d < inputs.size(); ++d) {
    const auto& in = inputs[d];
    // A confirm or back counts as "any" even when the caller did not fold it in.
    if (!in.any && !in.confirm && !in.back) continue;
    device_step(d, in, out);
    if (out.outcome != Outcome::None) break;
  }
  settle_cpus();
  return out;
}

void Lobby::device_step(std::size_t d, const intent::MenuInput& in, Update& out) {
  if (const auto own = slot_of(d)) {
    auto* slot = &slots[*own];
    // A first back unreadies the slot and a second one leaves the lobby. Leave is reported once no
    // humans and no hosted computers remain.
    if (in.back) {
      if (slot->ready) {
        slot->ready = false;
      } else {
        slots.erase(slots.begin() + static_cast<std::ptrdiff_t>(*own));
        if (humans() == 0 && hosts() == 0) out.outcome = Outcome::Leave;
      }
      out.sound = SOUND_BACK;
      return;
    }
    // The seat becomes a computer that this device hosts.
    if (in.dash) {
      slot->control = Control::cpu();
      slot->host = d;
      slot->ready = true;
      out.sound = SOUND_CHANGE;
      return;
    }
    shared(in.special, in.defend, out);
    // A removed computer may have moved the player's seat up by one.
    const std::size_t i = *slot_of(d);
    // Re-fetching also covers `shared`'s push_back moving the vector's storage, which would leave
    // the old pointer dangling.
    slot = &slots[i];
    // An unready slot can move and confirm in the same input. A ready slot's confirm starts only
    // when `can_start` holds.
    if (!slot->ready) {
      const int dx = static_cast<int>(in.right) - static_cast<int>(in.left);
      const int dy = static_cast<int>(in.down) - static_cast<int>(in.up);
      if (dx != 0 || dy != 0) {
        const std::size_t kind = step(i, dx, dy);
        if (kind != slot->kind) {
          slot->kind = kind;
          out.sound = SOUND_MOVE;
        }
      }
      if (in.confirm) {
        slot->ready = true;
        out.sound = SOUND_CONFIRM;
      }
    } else if (in.confirm && can_start()) {
      out.outcome = Outcome::Start;
      out.sound = SOUND_CONFIRM;
    }
    return;
  }

  if (const auto hosted = hosted_by(d)) {
    auto* slot = &slots[*hosted];
    if (in.back) {
      // Giving up hosting leaves an unhosted computer. With no humans, the lobby is left instead.
      if (humans() > 0) {
        slot->host.reset();
      } else {
        out.outcome = Outcome::Leave;
      }
      out.sound = SOUND_BACK;
      return;
    }
    if (in.dash) {
      slot->control = Control::human(d);
      slot->host.reset();
      slot->ready = false;
      // Taking the seat back may clash with another human's kind, so it steps right within its
      // row, and it stays unchanged if all three tries are blocked.
      if (blocked(*hosted, slot->kind)) slot->kind = step(*hosted, 1, 0);
      out.sound = SOUND_CHANGE;
      return;
    }
    shared(in.special, in.defend, out);
    slot = &slots[*hosted_by(d)];
    // A hosted computer cycles through every kind in order and ignores blocking; `settle_cpus`
    // then moves it off any human's kind.
    if (in.left != in.right) {
      const std::int64_t delta = in.right ? 1 : -1;
      slot->kind = wrap(static_cast<std::int64_t>(slot->kind) + delta, KINDS);
      out.sound = SOUND_MOVE;
    }
    if (in.confirm && can_start()) {
      out.outcome = Outcome::Start;
      out.sound = SOUND_CONFIRM;
    }
    return;
  }

  // An unattached device's back only leaves an empty lobby. Any other input tries to join.
  if (in.back) {
    if (humans() == 0 && hosts() == 0) {
      out.outcome = Outcome::Leave;
      out.sound = SOUND_BACK;
    }
    return;
  }
  if (join(d)) out.sound = SOUND_CONFIRM;
}

}  // namespace zorv_core::lobby
