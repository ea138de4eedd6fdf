#include <gtest/gtest.h>

#include "support/picture.hpp"
#include "support/recording.hpp"
#include "zorv_vector/render/figure.hpp"

namespace {

using namespace zorv_vector::render::figure;
namespace rig = zorv_vector::render::rig;
using zorv_core::roster::ALL_KINDS;
using zorv_vector::testing::Recording;

// A figure reads nothing but its rig: drawing one rig twice records the same
// commands, parameters and vertices, for every kind, at rest and mid-swing
// with a swaying drape and a fierce face.
TEST(FigureRecording, SameRigRecordsTheSameCommandsTwice) {
    NEED_GL(gl);
    auto made = (*gl)->canvas(400, 400);
    ASSERT_TRUE(made) << made.error();
    auto& canvas = *made;
    rig::Rig swinging = rig::portrait(0.7f);
    swinging.joints = rig::KEY_POSES[17];
    swinging.drape = {{{-3, 1}, {-6, 2.5f}, {-9, -1}, {-12, 4}}};
    swinging.gaze = {0.6f, -0.4f};
    swinging.blink = 0.4f;
    swinging.expression = rig::FIERCE;
    for (const CharacterKind kind : ALL_KINDS) {
        for (const rig::Rig& r : {rig::portrait(0.3f), swinging}) {
            const auto record = [&] {
                (void)canvas.flush();
                canvas.translate(200, 200);
                draw_figure(canvas, kind, r);
                auto got = Recording::of(canvas);
                canvas.reset_transform();
                return got;
            };
            const Recording first = record();
            const Recording second = record();
            EXPECT_GT(first.commands.size(), 60u) << int(kind);
            EXPECT_TRUE(first == second) << int(kind);
        }
    }
    (void)canvas.flush();
}

}  // namespace
