#!/usr/bin/env bash
# Sets up, builds, stages the sample library into the program folder and starts the program.
set -euo pipefail
ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
source "$ROOT/scripts/setup.sh"
exec "$BUILD_DIR/bin/zumrek"
