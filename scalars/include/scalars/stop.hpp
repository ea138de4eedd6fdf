#pragma once

#include <string_view>

namespace scalars {

// Stops the program because an internal invariant is broken: prints the
// message as one line on standard error and aborts. Ordinary bad input never
// reaches this; it is reported as an error value instead.
[[noreturn]] void stop(std::string_view message);

}  // namespace scalars
