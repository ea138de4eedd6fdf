#include "zorv_pixel/camera.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "zorv_core/roster.hpp"

namespace {

using namespace zorv_pixel::camera;
using zorv_core::roster::CharacterKind;

// A standing subject of a kind at size 1 (the pixel style's size).
Subject subject(CharacterKind kind, Vec at, Vec velocity = {}) {
  const auto body = zorv_core::roster::body(kind, 1.0f);
  return Subject{at, velocity, {body.half_w, body.half_h}, body.stats.run, body.stats.top};
}

CameraScene scene_of(const std::vector<Subject>& subjects, Vec level) {
  CameraScene s;
  s.lead = subjects.front();
  s.subjects = subjects;
  s.level_size = level;
  return s;
}

TEST(CameraTarget, OneStandingFighterIsFramedAtTheLargestZoom) {
  const std::vector<Subject> one{subject(CharacterKind::Dusko, {50.0f, 20.0f})};
  const Target t = target(scene_of(one, {100.0f, 40.0f}));
  // Fitted zoom min(20 / 4, 7.92 / 3) = 2.64, held to 1.5.
  EXPECT_FLOAT_EQ(t.zoom, 1.5f);
  EXPECT_FLOAT_EQ(t.position.x, 50.0f);
  EXPECT_FLOAT_EQ(t.position.y, 20.0f - 1.54f / 1.5f);
}

TEST(CameraTarget, SmallLevelsAreCentred) {
  const std::vector<Subject> one{subject(CharacterKind::Dusko, {2.0f, 3.0f})};
  const Target t = target(scene_of(one, {10.0f, 4.0f}));
  EXPECT_EQ(t.position.x, 5.0f);
  EXPECT_EQ(t.position.y, 3.0f);  // (rows + 2) / 2
  // Near a wall of a wide level the view stops at the edge.
  const Target edge = target(scene_of(one, {100.0f, 40.0f}));
  EXPECT_FLOAT_EQ(edge.position.x, 10.0f / edge.zoom);
}

TEST(CameraTarget, TwoFightersApartZoomOutToFitBoth) {
  const std::vector<Subject> two{subject(CharacterKind::Dusko, {40.0f, 20.0f}),
                                 subject(CharacterKind::Dusko, {56.0f, 20.0f})};
  const Target t = target(scene_of(two, {100.0f, 40.0f}));
  // 20 / (16 + 4).
  EXPECT_FLOAT_EQ(t.zoom, 1.0f);
  EXPECT_FLOAT_EQ(t.position.x, 48.0f);
}

TEST(CameraTarget, KnockoutCentresOnTheLoserWithoutLeadIn) {
  std::vector<Subject> two{subject(CharacterKind::Dusko, {40.0f, 20.0f}, {6.0f, 0.0f}),
                           subject(CharacterKind::Dusko, {56.0f, 20.0f}, {6.0f, 0.0f})};
  CameraScene s = scene_of(two, {100.0f, 40.0f});
  s.mode = Mode::Knockout;
  s.knockout_point = Vec{56.0f, 21.0f};
  const Target fighting = [&] {
    CameraScene f = s;
    f.mode = Mode::Fighting;
    return target(f);
  }();
  const Target t = target(s);
  EXPECT_FLOAT_EQ(t.zoom, 1.3f * fighting.zoom);
  EXPECT_FLOAT_EQ(t.position.x, 56.0f);
  EXPECT_FLOAT_EQ(t.position.y, 21.0f - 1.54f / t.zoom);
  // The lead-in moves the fighting view ahead of the group.
  EXPECT_GT(fighting.position.x, 48.0f);

  // The mode factors scale a close-up zoom too.
  const std::vector<Subject> one{subject(CharacterKind::Dusko, {50.0f, 20.0f})};
  CameraScene close = scene_of(one, {100.0f, 40.0f});
  close.mode = Mode::Knockout;
  close.knockout_point = Vec{50.0f, 20.0f};
  EXPECT_FLOAT_EQ(target(close).zoom, 1.95f);
  close.mode = Mode::SuperCut;
  EXPECT_FLOAT_EQ(target(close).zoom, 1.875f);
}

TEST(CameraTarget, ATopSpeedRunnerRaisesTheFloorAndIsFollowed) {
  Subject runner = subject(CharacterKind::Dusko, {20.0f, 20.0f});
  runner.velocity = Vec{runner.top_speed, 0.0f};
  const float floor = run_zoom_floor(std::vector<Subject>{runner});
  EXPECT_FLOAT_EQ(floor, std::clamp(24.0f / (32.0f * runner.half_size.y), 0.5f, 1.5f));
  EXPECT_EQ(run_zoom_floor({}), 0.5f);

  // Far apart, the runner's floor beats the fit: the camera follows it.
  const std::vector<Subject> apart{runner, subject(CharacterKind::Dusko, {80.0f, 20.0f})};
  const Target t = target(scene_of(apart, {100.0f, 40.0f}));
  EXPECT_FLOAT_EQ(t.zoom, floor);
  const float lead = std::min(runner.top_speed * 0.5f, 4.5f / floor);
  EXPECT_FLOAT_EQ(t.position.x, 20.0f + lead);
}

TEST(CameraTarget, FocusReplacesTheGroup) {
  const std::vector<Subject> two{subject(CharacterKind::Dusko, {10.0f, 20.0f}),
                                 subject(CharacterKind::Dusko, {90.0f, 20.0f})};
  CameraScene s = scene_of(two, {100.0f, 40.0f});
  s.has_focus = true;
  s.focus_point = Vec{90.0f, 20.0f};
  const Target t = target(s);
  EXPECT_FLOAT_EQ(t.zoom, 1.5f);
  EXPECT_FLOAT_EQ(t.position.x, 90.0f);
}

TEST(CameraClamp, KeepsTheViewInsideOrCentresIt) {
  EXPECT_EQ(clamp_axis(1.0f, 5.0f, 30.0f, 0.0f), 5.0f);
  EXPECT_EQ(clamp_axis(29.0f, 5.0f, 30.0f, 0.0f), 25.0f);
  EXPECT_EQ(clamp_axis(29.0f, 5.0f, 30.0f, 2.0f), 27.0f);
  EXPECT_EQ(clamp_axis(3.0f, 20.0f, 30.0f, 2.0f), 16.0f);
}

TEST(CameraSpring, EasesWithTheStatedFactors) {
  const std::vector<Subject> one{subject(CharacterKind::Dusko, {50.0f, 20.0f})};
  const CameraScene s = scene_of(one, {100.0f, 40.0f});
  const Camera at = Camera::snapped(s);
  EXPECT_EQ(at.velocity, Vec{});

  Camera c = at;
  c.position.x += 1.0f;
  c.zoom = 1.0f;  // below the target: zooming in, the slower rate
  c.step(s, 1.0f / 60.0f);
  const float wx = 9.090909f / 60.0f;
  EXPECT_NEAR((c.position.x - at.position.x) / (1.0f + wx), 0.8595852f, 1e-6f);
  const float wz = 4.4444447f / 60.0f;
  const float kz = 1.0f / (1.0f + wz + 0.48f * wz * wz + 0.235f * wz * wz * wz);
  EXPECT_NEAR(c.zoom, 1.5f - 0.5f * (1.0f + wz) * kz, 1e-6f);

  Camera out = at;
  out.zoom = 2.0f;  // above the target: zooming out, the faster rate
  out.step(s, 1.0f / 60.0f);
  const float wo = 8.0f / 60.0f;
  const float ko = 1.0f / (1.0f + wo + 0.48f * wo * wo + 0.235f * wo * wo * wo);
  EXPECT_NEAR(out.zoom, 1.5f + 0.5f * (1.0f + wo) * ko, 1e-6f);
  EXPECT_EQ(out.view_size(), (Vec{20.0f / out.zoom, 11.0f / out.zoom}));
}

// Whether a body lies wholly inside the camera's view.
bool shows(const Camera& c, Vec centre, Vec half) {
  const Vec lo = c.top_left();
  const Vec hi = lo + c.view_size();
  constexpr float e = 1e-4f;
  return centre.x - half.x >= lo.x - e && centre.x + half.x <= hi.x + e && centre.y - half.y >= lo.y - e &&
         centre.y + half.y <= hi.y + e;
}

TEST(CameraKeep, TheViewMovesJustEnoughToShowTheLeadWithinTheLevel) {
  const Vec level{100.0f, 40.0f};
  const Subject lead = subject(CharacterKind::Dusko, {50.0f, 20.0f});
  const std::vector<Subject> one{lead};
  const Vec h = lead.half_size;
  struct Case {
    const char* what;
    Vec view;      // the centre before, at zoom 1 (a view of 20 x 11)
    Vec expected;  // after
  };
  const Case cases[] = {
      {"inside: no move", {52.0f, 21.0f}, {52.0f, 21.0f}},
      {"below the view", {50.0f, 12.0f}, {50.0f, 20.0f + h.y - 5.5f}},
      {"left of and above the view", {70.0f, 30.0f}, {60.0f - h.x, 20.0f - h.y + 5.5f}},
  };
  for (const Case& c : cases) {
    Camera cam;
    cam.position = c.view;
    cam.velocity = Vec{3.0f, -2.0f};
    cam.keep_in_view(scene_of(one, level));
    EXPECT_FLOAT_EQ(cam.position.x, c.expected.x) << c.what;
    EXPECT_FLOAT_EQ(cam.position.y, c.expected.y) << c.what;
    EXPECT_EQ(cam.velocity, (Vec{3.0f, -2.0f})) << c.what;
    EXPECT_EQ(cam.zoom, 1.0f) << c.what;
    EXPECT_TRUE(shows(cam, lead.position, h)) << c.what;
  }

  // The level's limits hold: a lead at the edge of the room is not chased
  // past them ...
  const std::vector<Subject> low{subject(CharacterKind::Dusko, {50.0f, 41.5f})};
  Camera cam;
  cam.position = Vec{50.0f, 30.0f};
  cam.keep_in_view(scene_of(low, level));
  EXPECT_FLOAT_EQ(cam.position.y, 42.0f - 5.5f);  // rows + 2 - half view
  // ... and a view the spring carried past them is not pulled back.
  cam.position = Vec{50.0f, 37.0f};
  cam.keep_in_view(scene_of(low, level));
  EXPECT_FLOAT_EQ(cam.position.y, 37.0f);

  // Watching one fighter, that fighter is the one kept in view.
  const std::vector<Subject> two{lead, subject(CharacterKind::Gravok, {80.0f, 20.0f})};
  CameraScene focused = scene_of(two, level);
  focused.has_focus = true;
  focused.focus_point = two[1].position;
  focused.focus_half_size = two[1].half_size;
  cam.position = Vec{55.0f, 20.0f};
  cam.keep_in_view(focused);
  EXPECT_FLOAT_EQ(cam.position.x, 80.0f + two[1].half_size.x - 10.0f);
}

TEST(CameraKeep, StepsAndSnapsEndWithTheLeadInView) {
  // A lead falling faster than the spring follows, on a tall level.
  const Vec level{40.0f, 200.0f};
  Subject faller = subject(CharacterKind::Dusko, {20.0f, 10.0f}, {0.0f, 30.0f});
  Camera c = Camera::snapped(scene_of({faller}, level));
  float lag = 0.0f;
  for (int i = 0; i < 300; ++i) {
    faller.position.y += faller.velocity.y / 60.0f;
    c.step(scene_of({faller}, level), 1.0f / 60.0f);
    ASSERT_TRUE(shows(c, faller.position, faller.half_size)) << i;
    lag = std::max(lag, faller.position.y - c.position.y);
  }
  // The spring alone trails such a fall by 2 v / omega = 6.6 units, more
  // than half the view: the lead is held at the view's lower edge instead.
  EXPECT_NEAR(lag, 5.5f / c.zoom - faller.half_size.y, 0.01f);
}

}  // namespace
