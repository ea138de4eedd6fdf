# Turns one file into a C++ byte array (run with cmake -P).
file(READ ${INPUT} hex HEX)
string(LENGTH "${hex}" hex_length)
math(EXPR size "${hex_length} / 2")
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
string(REGEX REPLACE "(0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,)" "\\1\n" bytes "${bytes}")
file(WRITE ${OUT_HPP} "#pragma once
#include <string_view>
namespace embedded {
// The bytes of ${INPUT}, compiled into the program.
std::string_view ${SYMBOL}();
}
")
file(WRITE ${OUT_CPP} "#include \"embedded/${SYMBOL}.hpp\"
namespace embedded {
namespace {
// One extra zero byte so text data can also be read as a C string.
constexpr unsigned char bytes[] = {
${bytes}0x00};
}
std::string_view ${SYMBOL}() {
  return {reinterpret_cast<const char*>(bytes), ${size}};
}
}
")
