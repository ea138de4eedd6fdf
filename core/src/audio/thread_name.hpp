#pragma once

#include <pthread.h>

#include <string>
#include <string_view>

namespace zorv_core::audio {

// Names the calling thread for debuggers and process lists. The system
// keeps at most 15 bytes of a name, so a longer one is cut there.
inline void name_this_thread(std::string_view name) {
  const std::string kept(name.substr(0, 15));
  pthread_setname_np(pthread_self(), kept.c_str());
}

}  // namespace zorv_core::audio
