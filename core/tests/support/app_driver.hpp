#pragma once

// A headless App stepped one fixed step at a time in the order of the pixel
// front-end, with scripted keys. Include as "support/app_driver.hpp".

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "control_scheme/key.hpp"
#include "zorv_core/app.hpp"
#include "zorv_core/audio.hpp"
#include "zorv_core/save.hpp"
#include "zorv_testing/temp_folder.hpp"

namespace app_driver {

using control_scheme::key::Key;
using zorv_core::app::App;
using zorv_core::app::FrameStart;
using zorv_core::app::SoundView;
using zorv_core::app::STEP;

using Ids = std::vector<std::uint8_t>;

using zorv_testing::TempFolder;

struct Driver {
  App app;
  // The front-end's part of a step, run between begin_frame and end_frame
  // (the match set-up and the match step).
  std::function<void(const FrameStart&)> front_end;
  SoundView view;

  explicit Driver(App a = App::silent()) : app(std::move(a)) { app.scripted.emplace(); }

  void hold(Key k) { app.scripted->keys.insert(k); }
  void release(Key k) { app.scripted->keys.erase(k); }

  FrameStart step() {
    const auto out = app.begin_frame(STEP);
    if (front_end) front_end(out);
    app.end_frame(view);
    return out;
  }

  // Holds a key for one step, lets it go and steps once more, so that the
  // same key can be tapped again at once.
  FrameStart tap(Key k) {
    hold(k);
    const auto out = step();
    release(k);
    step();
    return out;
  }

  // Steps until no fade runs.
  void settle() {
    for (int i = 0; i < 120 && app.transition; ++i) step();
  }

  // The ids of the sounds asked for since the last call.
  Ids sounds() {
    Ids ids;
    for (const auto& e : app.audio.take_emissions()) ids.push_back(e.id);
    return ids;
  }
};

}  // namespace app_driver
