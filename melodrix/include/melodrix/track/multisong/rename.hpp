#pragma once

#include <string>

#include "quillsheet/section_list.hpp"

namespace melodrix::track::multisong {

// Old entry names to new ones, built when an aliased import is qualified.
using Renames = quillsheet::Renames;

// Replaces the name by its new name when the map holds it (one step only:
// the new name is not looked up again).
void rename(std::string& name, const Renames& renames);

}  // namespace melodrix::track::multisong
