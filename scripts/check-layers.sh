#!/usr/bin/env bash
# Fails when a core folder includes Qt Gui, Qt Widgets or a module built on
# them, listing the offending lines. The core-only build misses the
# module-prefixed forms (<QtGui/QColor>), since Qt's root include folder is on
# every target's path; the bare forms (<QColor>) are caught here too, by the
# names of the headers those modules install.
set -euo pipefail
ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$ROOT"

CORE=(src/core src/db src/text src/platform)
MODULES=(QtGui QtWidgets QtPrintSupport QtOpenGL QtOpenGLWidgets QtSvg QtSvgWidgets)

QT_HEADERS=$(qmake6 -query QT_INSTALL_HEADERS 2> /dev/null || true)
if [ -z "$QT_HEADERS" ] || [ ! -d "$QT_HEADERS/QtGui" ]; then
    QT_HEADERS=$(ls -d /usr/include/*/qt6 /usr/include/qt6 2> /dev/null | head -n 1 || true)
fi
names=$(
    for m in "${MODULES[@]}"; do
        [ -n "$QT_HEADERS" ] && [ -d "$QT_HEADERS/$m" ] && find "$QT_HEADERS/$m" -maxdepth 1 -type f -printf '%f\n'
    done
    true
)
if [ -z "$names" ]; then
    echo "check-layers: Qt's headers not found; checking the module-prefixed includes only." >&2
fi

modules=$(
    IFS='|'
    echo "${MODULES[*]}"
)
offending=$(
    grep -rnE --include='*.h' --include='*.cpp' '^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"]' "${CORE[@]}" |
        awk -v modules="^(${modules})(/|$)" '
            NR == FNR { if ($0 != "") gui[$0] = 1; next }
            { split($0, part, /[<">]/); name = part[2]; if (name ~ modules || name in gui) print }
        ' <(printf '%s\n' "$names") -
)
if [ -n "$offending" ]; then
    echo "The core (${CORE[*]}) must not include Qt Gui or Qt Widgets:"
    echo "$offending"
    exit 1
fi
echo "Layers: the core includes neither Qt Gui nor Qt Widgets."
