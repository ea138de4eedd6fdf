// zorv-vector command lines from outside: the arguments are the input split
// at zero bytes.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <variant>
#include <vector>

#include "scalars/stop.hpp"
#include "scalars/text.hpp"
#include "vector_tool/cli.hpp"

// Splits the fuzz input at zero bytes into arguments and parses them as a command line, stopping
// the run if a parse error's message is not valid UTF-8 or holds a byte below 0x20, or if an
// accepted Shots command holds an empty name.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    std::vector<std::string_view> args;
    std::size_t start = 0;
    // Running to i == size pushes the last argument too: "a\0b" gives "a" and "b", empty input
    // gives one empty argument, and a trailing zero adds an empty last one.
    for (std::size_t i = 0; i <= input.size(); ++i) {
        if (i == input.size() || input[i] == '\0') {
            args.push_back(input.substr(start, i - start));
            start = i + 1;
        }
    }
    const auto parsed = vector_tool::cli::parse(args);
    if (!parsed) {
        // Every error is one line of valid UTF-8.
        const std::string message = parsed.error().message();
        // The message is valid only if the repaired copy comes back unchanged.
        if (scalars::text::to_valid_utf8(message) != message) scalars::stop("cli fuzz: message is not valid UTF-8");
        for (const char c : message) {
            // The cast keeps multi-byte UTF-8 bytes (0x80 and above) from reading as negative and
            // being taken for control characters.
            if (static_cast<unsigned char>(c) < 0x20) scalars::stop("cli fuzz: message holds a control character");
        }
        return 0;
    }
    if (const auto* shots = std::get_if<vector_tool::cli::Shots>(&*parsed)) {
        for (const auto& name : shots->names) {
            if (name.empty()) scalars::stop("cli fuzz: an empty name was accepted");
        }
    }
    return 0;
}
