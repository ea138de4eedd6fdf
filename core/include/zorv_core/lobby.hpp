#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "zorv_core/input.hpp"
#include "zorv_core/intent.hpp"
#include "zorv_core/roster.hpp"

// The local-party lobby: up to four seats taken by players on the five
// input seats and by computers, each with a fighter and a ready flag; and
// the party it becomes when everyone is ready.
namespace zorv_core::lobby {

using roster::CharacterKind;

inline constexpr std::size_t MAX_SLOTS = 4;

// Who steers a seat: a player on an input seat (0..4), or the computer.
struct Control {
  enum class Who : std::uint8_t { Human, Cpu };

  Who who = Who::Cpu;
  std::size_t device = 0;  // the input seat that joined; 0 for a computer

  static constexpr Control human(std::size_t device) { return {Who::Human, device}; }
  static constexpr Control cpu() { return {Who::Cpu, 0}; }

  bool is_human() const { return who == Who::Human; }
  bool is_cpu() const { return who == Who::Cpu; }
  bool is_human_on(std::size_t d) const { return who == Who::Human && device == d; }

  friend bool operator==(const Control&, const Control&) = default;
};

// One seat of the lobby.
struct LobbySlot {
  Control control;
  // For a computer seat that a player handed over: that player's input
  // seat, which steers the computer's choices in the lobby.
  std::optional<std::size_t> host;
  std::size_t kind = 0;  // the fighter's number, 0..7 (grid rows 0..3 and 4..7)
  bool ready = false;

  friend bool operator==(const LobbySlot&, const LobbySlot&) = default;
};

// One fighter of a party.
struct Entry {
  Control control;
  CharacterKind kind = CharacterKind::Dusko;

  friend bool operator==(const Entry&, const Entry&) = default;
};

// The fighters of a local party: the first `count` entries, in lobby order.
struct Party {
  std::array<Entry, MAX_SLOTS> entries;
  std::size_t count = 0;

  // Player 1 with Dusko on the keyboard seat against player 2 with Turbo
  // Mecha Kestri on pad 1; the two unused entries are computers with Dusko.
  static Party initial();

  // The first `count` entries.
  std::span<const Entry> counted() const;
  // No counted entry is a player (also when there is none): the party is
  // watched rather than played.
  bool watched() const;

  friend bool operator==(const Party&, const Party&) = default;
};

// What a step of the lobby leads to.
enum class Outcome : std::uint8_t { None, Start, Leave };

// Menu sound codes; the caller plays sound 38 + code.
inline constexpr std::uint8_t SOUND_MOVE = 0;
inline constexpr std::uint8_t SOUND_CONFIRM = 1;
inline constexpr std::uint8_t SOUND_BACK = 2;
inline constexpr std::uint8_t SOUND_CHANGE = 3;

// A step's outcome and the last menu sound it set.
struct Update {
  Outcome outcome = Outcome::None;
  std::optional<std::uint8_t> sound;

  friend bool operator==(const Update&, const Update&) = default;
};

struct Lobby {
  std::vector<LobbySlot> slots;  // at most four, in the order of joining and adding

  // One step with each input seat's menu input (0 to 4). Seats are handled
  // in order; the first that starts or leaves ends the loop. The computers
  // are settled afterwards in every case.
  Update update(const std::array<intent::MenuInput, input::SEAT_COUNT>& inputs);

  // A player on `device` takes a new seat with the lowest free fighter.
  // Refused (false) when four seats are taken or the device already has a
  // seat or hosts a computer.
  bool join(std::size_t device);

  // Special adds a computer (while a seat is free); Defend removes the last
  // computer that no player hosts. Both may come in one step, in that order.
  void shared(bool add, bool remove, Update& out);

  // The fighter a player's move on the 2 x 4 grid lands on: sideways, the
  // next column not held by another player (wrapping, skipping one, else
  // one back); up or down, the nearest free column of the other row.
  std::size_t step(std::size_t slot, int dx, int dy) const;

  // The party this lobby forms: two to four entries, the missing ones from
  // the initial party.
  Party party() const;

  // At least two seats, all ready.
  bool can_start() const;
  std::size_t humans() const;
  // Computer seats that a player hosts.
  std::size_t hosts() const;
  std::optional<std::size_t> slot_of(std::size_t device) const;
  std::optional<std::size_t> hosted_by(std::size_t device) const;
  // Another player's seat (not `slot`) holds that fighter.
  bool blocked(std::size_t slot, std::size_t kind) const;

  // Computers take fighters that no player holds and, while a player is in
  // the lobby, that no earlier unhosted computer holds; they are always
  // ready.
  void settle_cpus();

  // On coming back to the lobby: players ready up again, computers stay
  // ready.
  void reready();

 private:
  void device_step(std::size_t device, const intent::MenuInput& in, Update& out);
  std::size_t lowest_free_kind() const;
};

}  // namespace zorv_core::lobby
