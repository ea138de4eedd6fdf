/*
 * Replaces name in place with its mapped value from renames; unmapped names stay unchanged.
 */
#include "melodrix/track/multisong/rename.hpp"

namespace melodrix::track::multisong {

void rename(std::string& name, const Renames& renames) {
  if (renames.empty()) return;
  if (const auto found = renames.find(name); found != renames.end()) name = found->second;
}

}  // namespace melodrix::track::multisong
