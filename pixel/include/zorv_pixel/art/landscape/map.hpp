#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <expected>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "zorv_pixel/color.hpp"

// The landscape description: the small text that dresses a level in sheet
// art. It names sheet files with their key colours, a sky colour and one
// sheet rectangle per element:
//   sheet ice: tiles/snow/chunks.png
//   key ice: 223 100 128
//   sky: 0 36 252
//   ground: ice 257 24 128 128
namespace zorv_pixel::art::landscape::map {

using color::Rgb;

// The seven sheet landscapes, each with a built-in description.
enum class Landscape : std::uint8_t { Haunted, Snow, Factory, Space, Jungle, Beach, Castle };

inline constexpr std::array<Landscape, 7> LANDSCAPES{Landscape::Haunted, Landscape::Snow,  Landscape::Factory,
                                                     Landscape::Space,   Landscape::Jungle, Landscape::Beach,
                                                     Landscape::Castle};

// "haunted", "snow", "factory", "space", "jungle", "beach", "castle".
std::string_view name(Landscape landscape);
// The built-in description text.
std::string_view description(Landscape landscape);

enum class Element : std::uint8_t { Ground, GroundTop, Brick, Platform, Lift, KillTop, Kill, Far, Mid, Near };

inline constexpr std::size_t ELEMENT_COUNT = 10;

// The element's key in a description ("ground", "ground-top" ...).
std::string_view key(Element element);
std::optional<Element> element_of(std::string_view key);

struct SheetEntry {
  std::string name;
  std::string path;  // relative to the sheets root
  std::vector<Rgb> keys;
  friend bool operator==(const SheetEntry&, const SheetEntry&) = default;
};

struct Region {
  std::string sheet;
  std::size_t x = 0;
  std::size_t y = 0;
  std::size_t width = 0;
  std::size_t height = 0;
  friend bool operator==(const Region&, const Region&) = default;
};

struct LandscapeMapError {
  enum class Kind : std::uint8_t { MissingColon, UnknownKey, InvalidValue, UnknownSheet, Repeated };
  Kind kind = Kind::MissingColon;
  std::size_t line = 0;
  std::string text;

  std::string message() const;
  friend bool operator==(const LandscapeMapError&, const LandscapeMapError&) = default;
};

struct LandscapeMap {
  std::vector<SheetEntry> sheets;
  std::vector<std::pair<Element, Region>> elements;
  std::optional<Rgb> sky;

  static std::expected<LandscapeMap, LandscapeMapError> parse(std::string_view text);
  // The first region of the element.
  std::optional<Region> region(Element element) const;
  // The first sheet of the name.
  const SheetEntry* sheet(std::string_view name) const;
  // The sheets in their order, each name once: a later sheet of a name
  // already declared is ignored, so its image, its key colours and its
  // lookups all come from the first.
  std::vector<const SheetEntry*> first_sheets() const;

  friend bool operator==(const LandscapeMap&, const LandscapeMap&) = default;
};

// Three white-space separated decimal integers 0 to 255; InvalidValue with
// the whole text otherwise.
std::expected<Rgb, LandscapeMapError> color(std::string_view text, std::size_t line);

}  // namespace zorv_pixel::art::landscape::map
