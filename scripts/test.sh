#!/usr/bin/env bash
# Sets up and builds; runs the window-lifetime tests under AddressSanitizer and
# UBSan, then every test headless.
set -euo pipefail
ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
source "$ROOT/scripts/setup.sh"
export QT_QPA_PLATFORM=offscreen

ASAN_DIR=${ZUMREK_ASAN_BUILD_DIR:-$ROOT/build-asan}
if [ ! -f "$ASAN_DIR/build.ninja" ]; then
    cmake -S "$ROOT" -B "$ASAN_DIR" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DZUMREK_SANITIZE=ON
fi
cmake --build "$ASAN_DIR" --parallel "$(nproc)" --target sample_library search_window_tests seams_tests
(cd "$ASAN_DIR" && ASAN_OPTIONS=detect_leaks=0 ctest --output-on-failure --parallel "$(nproc)" \
    --timeout 600 -R '^(FastWindowTest|ModalShow)')

cd "$BUILD_DIR" && ctest --output-on-failure --parallel "$(nproc)" --timeout 600
