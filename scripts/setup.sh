#!/usr/bin/env bash
# Installs what is missing from Debian's packages, configures and builds.
# Sourced by run.sh and test.sh; safe and fast to run again.
set -euo pipefail

ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
BUILD_DIR=${ZUMREK_BUILD_DIR:-$ROOT/build}

PACKAGES=(g++ cmake ninja-build pkg-config qt6-base-dev libsqlite3-dev libgtest-dev
          fonts-hosny-amiri qt6-translations-l10n libxrandr-dev libx11-dev libgl-dev ccache)

# Installs the Debian packages named that are missing.
install_missing() {
    local missing=()
    for p in "$@"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
    done
    if [ ${#missing[@]} -gt 0 ]; then
        local SUDO=""
        [ "$(id -u)" -ne 0 ] && SUDO=sudo
        echo "Installing: ${missing[*]}"
        $SUDO apt-get update -qq
        DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
    fi
}
install_missing "${PACKAGES[@]}"

# CI builds with warnings as errors (ZUMREK_WERROR=1).
CMAKE_POLICY_ARGS=()
if [ -n "${ZUMREK_WERROR:-}" ]; then
    CMAKE_POLICY_ARGS+=(-DCMAKE_COMPILE_WARNING_AS_ERROR=ON)
fi

# Compiles through ccache when it is there. Paths are hashed relative to the
# checkout and without the build folder, so that another clone, or another
# build folder of this one with the same flags, reuses what was compiled; the
# debug information may then name the folder that first compiled a file.
if command -v ccache > /dev/null; then
    CMAKE_POLICY_ARGS+=("-DCMAKE_CXX_COMPILER_LAUNCHER=env;CCACHE_BASEDIR=$ROOT;CCACHE_NOHASHDIR=1;ccache")
fi

# configure DIR ARGS...: configures DIR once.
configure() {
    local dir=$1
    shift
    if [ ! -f "$dir/build.ninja" ]; then
        cmake -S "$ROOT" -B "$dir" -G Ninja "${CMAKE_POLICY_ARGS[@]}" "$@"
    fi
}

configure "$BUILD_DIR" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@"
cmake --build "$BUILD_DIR" --parallel "$(nproc)"
