#!/usr/bin/env bash
# Sets up and builds; builds the core alone without Qt Gui or Widgets and runs
# its tests; runs the window-lifetime tests under AddressSanitizer and UBSan;
# then runs every test headless.
set -euo pipefail
ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
source "$ROOT/scripts/setup.sh"
export QT_QPA_PLATFORM=offscreen

# The core never links Qt Gui or Widgets: configured without them, any such
# dependency fails the configure or the build.
CORE_DIR=${ZUMREK_CORE_BUILD_DIR:-$ROOT/build-core}
configure "$CORE_DIR" -DCMAKE_BUILD_TYPE=Debug -DZUMREK_GUI=OFF
cmake --build "$CORE_DIR" --parallel "$(nproc)"
(cd "$CORE_DIR" && ctest --output-on-failure --parallel "$(nproc)" --timeout 600)

ASAN_DIR=${ZUMREK_ASAN_BUILD_DIR:-$ROOT/build-asan}
configure "$ASAN_DIR" -DCMAKE_BUILD_TYPE=Debug -DZUMREK_SANITIZE=ON
cmake --build "$ASAN_DIR" --parallel "$(nproc)" --target sample_library search_window_tests ui_tests \
    frame_tests
(cd "$ASAN_DIR" && ASAN_OPTIONS=detect_leaks=0 ctest --output-on-failure --parallel "$(nproc)" \
    --timeout 600 -R '^(FastWindowTest|TakhrijWindowTest|ModalShow|SfileTest|SavedResultsTest)')

# The benchmarks are run by hand; built here so that they keep building.
cmake -S "$ROOT" -B "$BUILD_DIR" -DZUMREK_BENCH=ON > /dev/null
cmake --build "$BUILD_DIR" --parallel "$(nproc)" --target zumrek-bench-search zumrek-bench-advanced \
    zumrek-bench-reader zumrek-bench-panes

cd "$BUILD_DIR" && ctest --output-on-failure --parallel "$(nproc)" --timeout 600
