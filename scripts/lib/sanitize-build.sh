# The one sanitizer build (sourced): clang with AddressSanitizer and UBSan,
# libFuzzer's coverage over every library, the tests and the fuzz targets.
# scripts/test builds all of it; scripts/fuzz the fuzz targets alone, from
# the same folder and flags, so a deep run after the tests compiles nothing.
sanitize_build=build/sanitize

configure_sanitize_build() {
  # -O1 keeps the sanitizers' runs quick; line tables are all a sanitizer
  # report needs for file and line.
  CC=clang-19 CXX=clang++-19 cmake -S . -B "$sanitize_build" -G Ninja \
    -DCMAKE_BUILD_TYPE=Debug \
    -DCMAKE_C_FLAGS_DEBUG="-O1 -gline-tables-only" \
    -DCMAKE_CXX_FLAGS_DEBUG="-O1 -gline-tables-only" \
    -DCMAKE_EXE_LINKER_FLAGS=-fuse-ld=lld -DCMAKE_SHARED_LINKER_FLAGS=-fuse-ld=lld \
    -DZORV_FUZZ=ON -DZORV_PCH=ON -DZORV_WERROR=ON "$@"
}

# The environment every sanitizer run shares.
export SDL_VIDEODRIVER=offscreen
export SDL_AUDIODRIVER=dummy
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
# Reports name files and lines through clang's own symbolizer.
export ASAN_SYMBOLIZER_PATH=/usr/lib/llvm-19/bin/llvm-symbolizer
export UBSAN_SYMBOLIZER_PATH=$ASAN_SYMBOLIZER_PATH
