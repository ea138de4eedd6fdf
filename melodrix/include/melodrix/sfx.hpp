#pragma once

// Ready-made sound-effect helpers that need no track document.
namespace melodrix::sfx {

// The stereo position of a sound `offset` units to the right of the listener
// when `width` units span the distance from the centre to one side:
// offset / width, held to -1 (fully left) .. 1 (fully right). A NaN quotient
// (0 / 0, or a NaN offset) passes through unclamped.
float stereo_pan(float offset, float width);

}  // namespace melodrix::sfx
