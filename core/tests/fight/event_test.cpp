/*
 * Tests the event Sink and the event tags. The sink appends one Event per call in call order,
 * keeps repeated sounds, and tells an unscaled sound apart from one with scale 1. tag() numbers
 * the ten cue kinds first, then Sound and CentredSound.
 */
#include "zorv_core/fight/event.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "support/fighter_fixture.hpp"

namespace {

using namespace zorv_core::fight::event;

TEST(FightEvents, SinkAppendsInOrderAndKeepsScalesApart) {
  Sink sink;
  // sound stores no scale; sound_scaled stores the given one.
  sink.sound(19, 10.0f);
  sink.sound_scaled(19, 10.0f, 1.0f);
  sink.sound(19, 10.0f);
  sink.cue(cue::Dust{{1.0f, 2.0f}, {0.0f, -3.0f}});
  sink.event(CentredSound{27});
  const std::vector<Event> expected = {
      Sound{std::nullopt, 10.0f, 19},
      Sound{1.0f, 10.0f, 19},
      Sound{std::nullopt, 10.0f, 19},  // the same sound twice stays two events
      Cue{cue::Dust{{1.0f, 2.0f}, {0.0f, -3.0f}}},
      CentredSound{27},
  };
  // This compares the whole sequence, so the order and every field of each event must match.
  EXPECT_EQ(sink.events, expected);
  // A sound without a scale is not the sound with scale 1.
  EXPECT_NE(sink.events[0], sink.events[1]);
  sink.clear();
  EXPECT_TRUE(sink.empty());
}

TEST(FightEvents, TagsFollowTheCueKindsThenTheSounds) {
  const Rgba c{1, 2, 3, 4};
  const Vec p{0.0f, 0.0f};
  const std::vector<Event> events = {
      Cue{cue::Burst{c, 1.0f, p}},    Cue{cue::Flash{c, 1.0f, p}},  Cue{cue::Slash{c, 1.0f, 0.0f, p}},
      Cue{cue::Spark{c, 1.0f, p, p}}, Cue{cue::Streak{c, 1.0f, p, p}}, Cue{cue::Dust{p, p}},
      Cue{cue::Ring{1.0f, 0.0f, p}},  Cue{cue::Debris{1.0f, p, p}}, Cue{cue::Wings{-1, 1.0f, p}},
      Cue{cue::Droplet{1.0f, p, p}},  Sound{std::nullopt, 0.0f, 3}, CentredSound{32},
  };
  // Position i in the list is the tag the variant must report, from 0 to 11.
  for (std::size_t i = 0; i < events.size(); ++i) EXPECT_EQ(tag(events[i]), i);
}

}  // namespace
