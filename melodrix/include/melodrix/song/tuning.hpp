#pragma once

#include <cstdint>
#include <expected>
#include <utility>
#include <vector>

#include "quillsheet/error.hpp"
#include "quillsheet/section.hpp"

// Pitch steps to frequency ratios: a list of step ratios inside one period,
// repeated period after period.
namespace melodrix::song {

struct Tuning {
  // The most steps an equal division may have. A tuning of more steps than
  // any instrument can tell apart only costs memory: "equal" lines asking for
  // more are refused.
  static constexpr std::uint64_t MAX_EQUAL_STEPS = 4096;

  std::vector<float> ratios;  // ratio of each step within a period; first 1
  float period = 2.0f;        // ratio from one period to the next

  // Twelve equal steps per octave.
  Tuning();
  // Exactly these values, not normalised.
  Tuning(float period, std::vector<float> ratios) : ratios(std::move(ratios)), period(period) {}

  // n equal steps of the octave (n = 0 gives one step). n above
  // MAX_EQUAL_STEPS is a broken invariant.
  static Tuning equal(std::uint64_t n);
  // The ratios scaled so that the first is 1 (a first ratio of 0 divides by
  // 1); an empty list gives the single ratio 1.
  static Tuning from_ratios(float period, std::vector<float> ratios);

  // The frequency ratio of a step (fractional and negative steps included):
  // period^floor(step/n) times the step's ratio, interpolated geometrically
  // between neighbouring steps.
  float ratio(float step) const;

  // Reads a tuning entry: lines of ratios ("3/2" or "1.5"), "period r" and
  // "equal n". A failure is a SectionAt at the body line around the track
  // error of that line.
  static std::expected<Tuning, quillsheet::ParseError> parse(quillsheet::Lines lines);
  static std::expected<Tuning, quillsheet::ParseError> parse_nested(const quillsheet::Instance& instance);

  // Appends the written body (track::serialize::write_tuning).
  void serialize(std::string& out) const;

  bool operator==(const Tuning&) const = default;
};

}  // namespace melodrix::song
