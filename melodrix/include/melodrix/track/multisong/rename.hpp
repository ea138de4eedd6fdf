#pragma once

#include <string>
#include <unordered_map>

namespace melodrix::track::multisong {

// Old entry names to new ones, built when an aliased import is qualified.
using Renames = std::unordered_map<std::string, std::string>;

// Replaces the name by its new name when the map holds it (one step only:
// the new name is not looked up again).
void rename(std::string& name, const Renames& renames);

}  // namespace melodrix::track::multisong
