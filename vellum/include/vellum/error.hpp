#pragma once

#include <cstdint>
#include <expected>
#include <string>
#include <string_view>

namespace vellum::error {

// The one error type of the canvas library. The variant order is the variant
// code. Every variant displays as "canvas error"; diagnostic() names the
// variant and its payload for logs.
struct ErrorKind {
    enum class Kind : std::uint8_t {
        UnknownError,
        GeneralError,
        IoError,
        FontParseError,
        NoFontFound,
        FontInfoExtractionError,
        FontSizeTooLargeForAtlas,
        ShaderCompileError,
        ShaderLinkError,
        RenderTargetError,
        ImageIdNotFound,
        ImageUpdateOutOfBounds,
        ImageUpdateWithDifferentFormat,
        UnsupportedImageFormat,
        UnsupportedOperation,
    };

    Kind kind = Kind::UnknownError;
    // The payload of GeneralError, IoError, ShaderCompileError,
    // ShaderLinkError and RenderTargetError; empty for the others.
    std::string text;

    static ErrorKind of(Kind kind) { return ErrorKind{kind, {}}; }
    static ErrorKind general(std::string text) { return ErrorKind{Kind::GeneralError, std::move(text)}; }

    std::string message() const { return "canvas error"; }
    // "GeneralError(\"...\")" for variants with a text, the bare name otherwise.
    std::string diagnostic() const;

    friend bool operator==(const ErrorKind&, const ErrorKind&) = default;
};

std::string_view kind_name(ErrorKind::Kind kind);

// A text as a zero-terminated string for a C interface; a zero byte inside the
// text is a GeneralError carrying that failure's message.
std::expected<std::string, ErrorKind> to_c_string(std::string_view text);

}  // namespace vellum::error
