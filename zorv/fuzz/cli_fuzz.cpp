// Command lines from outside: the arguments are the input split at zero bytes.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "scalars/stop.hpp"
#include "scalars/text.hpp"
#include "zorv/cli.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> args;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= input.size(); ++i) {
        if (i == input.size() || input[i] == '\0') {
            args.emplace_back(input.substr(start, i - start));
            start = i + 1;
        }
    }
    const auto parsed = zorv::cli::parse(args);
    if (parsed) return 0;
    const std::string message = parsed.error().message();
    // Every error ends with the usage text and is valid UTF-8.
    if (!message.ends_with(zorv::cli::USAGE)) scalars::stop("cli fuzz: message without the usage text");
    if (scalars::text::to_valid_utf8(message) != message) scalars::stop("cli fuzz: message is not valid UTF-8");
    return 0;
}
