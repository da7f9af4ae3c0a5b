#!/usr/bin/env bash
# Fails when a folder of src/ includes one that is not below it, or when a
# core folder includes Qt Gui, Qt Widgets or a module built on them, listing
# the offending lines. The core-only build misses the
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

# Each folder of src/ and the folders it may include besides its own, every
# one of them below it. A folder missing here fails, so a new one is placed.
declare -A BELOW=(
    [db]="" [text]="" [platform]="" [desktop]=""
    [core/host]="db platform"
    [core/books]="db text platform"
    [core/layout]="db text platform"
    [core/comments]="core/books db text"
    [core/search]="core/host core/books db text platform"
    [core/printing]="core/search core/books db text"
    [core/dialogs]="core/search core/host core/books db text platform"
    [ui]="core/printing core/layout core/host desktop text"
    [reader]="ui core/comments core/layout core/books desktop db text platform"
    [search]="ui core/printing core/search core/layout core/host core/books db text platform"
    [dialogs]="ui core/dialogs core/search core/books db text platform"
    [frame]="reader search dialogs ui core/dialogs core/printing core/search core/comments core/layout core/host
             core/books desktop db text platform"
    [app]="frame"
)
# Project headers are checked however they are included: "frame/Windows.h"
# or <frame/Windows.h>; an angle include counts as the project's when src/
# holds the file it names.
upward=$(
    grep -rnE --include='*.h' --include='*.cpp' '^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"]' src |
        awk '
            FNR == 1 { ++stage }
            stage == 1 { for (i = 2; i <= NF; ++i) below[$1, $i] = 1; placed[$1] = 1; next }
            stage == 2 { if ($0 != "") project[$0] = 1; next }
            {
                file = substr($0, 5, index($0, ":") - 5)
                dir = file; sub(/\/[^\/]*$/, "", dir)
                split($0, part, /[<">]/); target = part[2]
                if ($0 ~ /include[[:space:]]*</ && !(target in project)) next
                if (target !~ /\//) next
                sub(/\/[^\/]*$/, "", target)
                if (target == dir) next
                if (!(dir in placed)) print $0 "   (src/" dir " is not placed in the layers)"
                else if (!((dir, target) in below)) print
            }
        ' <(for dir in "${!BELOW[@]}"; do echo "$dir" ${BELOW[$dir]}; done) <(cd src && find . -type f -name '*.h' | sed 's|^\./||') -
)
if [ -n "$upward" ]; then
    echo "An include that does not point down the layers:"
    echo "$upward"
    exit 1
fi
echo "Layers: every include points down; the core includes neither Qt Gui nor Qt Widgets."
