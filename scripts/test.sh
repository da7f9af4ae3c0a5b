#!/usr/bin/env bash
# Sets up and builds; builds the core alone without Qt Gui or Widgets and runs
# its tests; runs the window-lifetime tests under AddressSanitizer and UBSan;
# then runs every test headless.
set -euo pipefail
ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

# The sanitizer configuration builds only the test binaries of the tests it runs.
ASAN_TARGETS=(sample_library search_window_tests ui_tests frame_tests)
ASAN_TESTS='^(FastWindowTest|TakhrijWindowTest|ModalShow|SfileTest|SavedResultsTest)'
BENCH_TARGETS=(zumrek-bench-search zumrek-bench-advanced zumrek-bench-reader zumrek-bench-panes)

source "$ROOT/scripts/setup.sh" -DZUMREK_BENCH=ON
export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=detect_leaks=0

# The core never links Qt Gui or Widgets: configured without them, any such
# dependency fails the configure or the build. It is built with the sanitizer
# configuration's flags (asserts on, AddressSanitizer and UBSan), so that the
# core's objects compiled for the one are reused by the other through ccache.
CORE_DIR=${ZUMREK_CORE_BUILD_DIR:-$ROOT/build-core}
configure "$CORE_DIR" -DCMAKE_BUILD_TYPE=Debug -DZUMREK_SANITIZE=ON -DZUMREK_GUI=OFF
cmake --build "$CORE_DIR" --parallel "$(nproc)"
(cd "$CORE_DIR" && ctest --output-on-failure --parallel "$(nproc)" --timeout 600)

ASAN_DIR=${ZUMREK_ASAN_BUILD_DIR:-$ROOT/build-asan}
configure "$ASAN_DIR" -DCMAKE_BUILD_TYPE=Debug -DZUMREK_SANITIZE=ON
cmake --build "$ASAN_DIR" --parallel "$(nproc)" --target "${ASAN_TARGETS[@]}"
(cd "$ASAN_DIR" && ctest --output-on-failure --parallel "$(nproc)" --timeout 600 -R "$ASAN_TESTS")

# The benchmarks are run by hand; built here so that they keep building. A
# build folder configured without them (by run.sh) is configured again once.
if ! grep -q '^ZUMREK_BENCH:BOOL=ON$' "$BUILD_DIR/CMakeCache.txt"; then
    cmake -S "$ROOT" -B "$BUILD_DIR" -DZUMREK_BENCH=ON > /dev/null
fi
cmake --build "$BUILD_DIR" --parallel "$(nproc)" --target "${BENCH_TARGETS[@]}"

cd "$BUILD_DIR" && ctest --output-on-failure --parallel "$(nproc)" --timeout 600
