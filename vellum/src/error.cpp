/*
 * Turns error kinds into names and diagnostic strings, and checks text before it is passed on as a
 * NUL-terminated string.
 */
#include "vellum/error.hpp"

#include <array>

namespace vellum::error {

std::string_view kind_name(ErrorKind::Kind kind) {
    // The table is indexed by the enum value, so its order must match the Kind enumerators. Any
    // value past the 15 entries reads as "UnknownError".
    static constexpr std::array<std::string_view, 15> names = {
        "UnknownError",
        "GeneralError",
        "IoError",
        "FontParseError",
        "NoFontFound",
        "FontInfoExtractionError",
        "FontSizeTooLargeForAtlas",
        "ShaderCompileError",
        "ShaderLinkError",
        "RenderTargetError",
        "ImageIdNotFound",
        "ImageUpdateOutOfBounds",
        "ImageUpdateWithDifferentFormat",
        "UnsupportedImageFormat",
        "UnsupportedOperation",
    };
    const auto index = static_cast<std::size_t>(kind);
    return index < names.size() ? names[index] : "UnknownError";
}

std::string ErrorKind::diagnostic() const {
    std::string out(kind_name(kind));
    // Only the kinds that carry a message get it appended, as in IoError("..."); the text is not
    // escaped.
    switch (kind) {
        case Kind::GeneralError:
        case Kind::IoError:
        case Kind::ShaderCompileError:
        case Kind::ShaderLinkError:
        case Kind::RenderTargetError:
            out += "(\"";
            out += text;
            out += "\")";
            break;
        default:
            break;
    }
    return out;
}

std::expected<std::string, ErrorKind> to_c_string(std::string_view text) {
    // An embedded NUL would end the string early once it is read as a C string; "ab\0c" fails at
    // position 2.
    const auto zero = text.find('\0');
    if (zero != std::string_view::npos) {
        return std::unexpected(ErrorKind::general(
            "nul byte found in provided data at position: " + std::to_string(zero)));
    }
    return std::string(text);
}

}  // namespace vellum::error
