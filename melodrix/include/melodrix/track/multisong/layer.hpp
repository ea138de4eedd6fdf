#pragma once

#include <cstdint>
#include <string>

#include "melodrix/song/note/layer.hpp"
#include "quillsheet/error.hpp"

// The errors of a layer body that belong to no single line reader.
namespace melodrix::track::multisong::layer {

class LayerBodyError final : public quillsheet::ErrorObject {
 public:
  enum class Kind : std::uint8_t {
    CurveWithoutNote,          // "indented pitch/volume curve without a preceding note"
    OverrideWithoutPlacement,  // "indented override without a preceding motif or subtrack instance"
  };
  Kind kind;

  explicit LayerBodyError(Kind k) : kind(k) {}
  std::string message() const override;
};

}  // namespace melodrix::track::multisong::layer
