#!/usr/bin/env bash
# Builds and runs every test: the full Release build (unit tests, the VST3 host
# tests, the editor under Xvfb, a short benchmark smoke run), then the engine and
# preset tests, the processor's hostile-input tests, the preset menu and the editor window under
# AddressSanitizer + UndefinedBehaviorSanitizer, then the cross-thread tests under ThreadSanitizer.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
jobs="$(nproc)"

bash "$root/scripts/setup.sh"

configure() {  # <dir> <extra cmake args...>
    local dir="$1"; shift
    cmake -S "$root" -B "$root/build/$dir" -G Ninja "$@" >/dev/null
}

echo "== Release build and tests"
configure release -DCMAKE_BUILD_TYPE=Release
cmake --build "$root/build/release" -j "$jobs"
ctest --test-dir "$root/build/release" --output-on-failure -j "$jobs"

echo "== AddressSanitizer + UndefinedBehaviorSanitizer"
# Sanitizer builds use -O1 with line tables only: enough for clear reports, and
# far quicker to compile than a full optimised build with debug information.
san="-O1 -g1 -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer"
configure asan -DCMAKE_BUILD_TYPE=Sanitize -DMORVENQUILLET_BUILD_BENCHMARKS=OFF \
    "-DCMAKE_CXX_FLAGS=$san" "-DCMAKE_C_FLAGS=$san" \
    "-DCMAKE_EXE_LINKER_FLAGS=-fsanitize=address,undefined" \
    "-DCMAKE_SHARED_LINKER_FLAGS=-fsanitize=address,undefined"
cmake --build "$root/build/asan" -j "$jobs" --target morvenquillet_asan_tests
ctest --test-dir "$root/build/asan" --output-on-failure -j "$jobs" -L asan

echo "== ThreadSanitizer"
tsan="-O1 -g1 -fsanitize=thread -fno-omit-frame-pointer"
configure tsan -DCMAKE_BUILD_TYPE=Sanitize -DMORVENQUILLET_BUILD_BENCHMARKS=OFF \
    "-DCMAKE_CXX_FLAGS=$tsan" "-DCMAKE_C_FLAGS=$tsan" \
    "-DCMAKE_EXE_LINKER_FLAGS=-fsanitize=thread" "-DCMAKE_SHARED_LINKER_FLAGS=-fsanitize=thread"
cmake --build "$root/build/tsan" -j "$jobs" --target morvenquillet_tsan_tests
TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1" \
    ctest --test-dir "$root/build/tsan" --output-on-failure -j "$jobs" -L tsan --no-tests=ignore
