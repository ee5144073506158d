#!/usr/bin/env bash
# Checks the layering rules on every #include of the sources and headers (CONTRIBUTING.md,
# "Layers"); prints each broken rule with its file and line and fails when there is one.
#   scripts/check-includes.sh [source folder]     (default: this repository)
# Run by scripts/test.sh before the build and by CTest, so that a wrong include fails at once
# rather than late at link time. Plain bash and awk: it needs nothing that is not installed.
set -euo pipefail
root="${1:-$(dirname "$0")/..}"
cd "$root"

# Every .cpp and .h, except build folders and hidden ones.
find . \( -path './build*' -o -path './.*' \) -prune -o -type f \( -name '*.cpp' -o -name '*.h' \) -print |
  sed 's|^\./||' | sort |
  { xargs -r grep -HnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"][^">]+[">]' || true; } |
  awk '
# The layers, lowest first; the same order as PEDIVAR_FOLDERS in CMakeLists.txt. Folders of
# one rank may include each other (the storage layer is one library; the program folders
# use each other freely, their window shares only from other window code).
BEGIN {
    rank["platform/base"] = 0
    rank["platform/net"] = 1; rank["platform/gdi"] = 1
    rank["platform/window"] = 2
    rank["foundation"] = 3; rank["foundation/window"] = 4
    rank["fields"] = 5; rank["database"] = 5; rank["registers"] = 5
    rank["ui"] = 6
    rank["storage/window"] = 7; rank["ui/pages"] = 7
    rank["typeset"] = 8; rank["print"] = 8; rank["records"] = 8; rank["breeding"] = 8; rank["genetics"] = 8
    rank["population"] = 8; rank["forms"] = 8; rank["exchange"] = 8
    rank["app"] = 9
    split("platform foundation fields database registers ui typeset print records breeding genetics " \
          "population forms exchange app resources tests tools bench", names, " ")
    for (i in names)
        project[names[i]] = 1
    bad = 0
}

# The layer a path belongs to ("" when it is in none: tools, benchmarks, test support ...).
function layer(p,    c, n, key, i) {
    n = split(p, c, "/")
    key = c[1]
    if (key == "platform")
        key = c[1] "/" c[2]
    if (key == "ui" && c[2] == "pages" && n > 2)
        return "ui/pages"
    if (!(key in rank))
        return ""
    for (i = 2; i < n; i++)
        if (c[i] == "window") {
            if (key == "foundation")
                return "foundation/window"
            if (rank[key] == 5)
                return "storage/window"
            return key
        }
    return key
}

# Window code: the window layer, the toolkit, the program start and every window/ folder.
function is_window(p,    c, n, i) {
    if (p ~ /^(platform\/window|ui|app)\//)
        return 1
    n = split(p, c, "/")
    for (i = 1; i < n; i++)
        if (c[i] == "window")
            return 1
    return 0
}

# The layers that build and test without Qt at all: the storage layer and everything below.
function no_qt(p) {
    return p ~ /^(platform\/base|platform\/net|foundation|fields|database|registers)\// && !is_window(p)
}

function is_qt(t) {
    return t ~ /^Q[A-Za-z0-9_]*(\.h)?$/ || t ~ /^Qt[A-Za-z]*\// || t ~ /^qpa\//
}

# Headers private to the drawing and window layers: they may name Qt.
function is_private(p) {
    return p ~ /^platform\/(gdi|window)\/.*(Internal|Private)\.h$/
}

function report(rule) {
    printf "%s:%s: #include %s: %s\n", file, line, shown, rule
    bad++
}

{
    # file:line:text
    i = index($0, ":"); file = substr($0, 1, i - 1); rest = substr($0, i + 1)
    i = index(rest, ":"); line = substr(rest, 1, i - 1); text = substr(rest, i + 1)
    match(text, /[<"][^">]+[">]/)
    shown = substr(text, RSTART, RLENGTH)
    target = substr(shown, 2, RLENGTH - 2)
    quoted = substr(shown, 1, 1) == "\""

    # Source and tests folders: tests/X is held to the rules of X, except the layer order
    # (a test may reach whatever its program links).
    src = file
    test = 0
    if (src ~ /^tests\//) {
        src = substr(src, 7)
        test = 1
        if (src ~ /^support\//)
            src = "database/" src   # linked into every test, headless ones too
    }

    if (is_qt(target)) {
        if (!(file ~ /^platform\/(gdi|window)\/.*\.cpp$/ || is_private(file)))
            report("Qt is used only in the .cpp files (and *Internal.h/*Private.h headers) of platform/gdi and platform/window")
        next
    }

    # Includes from the top (platform/base/String.h); a quoted path that starts elsewhere is
    # taken beside the including file.
    split(target, tc, "/")
    if (!(tc[1] in project)) {
        if (!quoted || index(target, "/") == 0)
            next
        dir = file
        sub(/\/[^\/]*$/, "", dir)
        target = dir "/" target
        if (target ~ /^tests\//)
            target = substr(target, 7)
    }

    # Tests and benchmarks of the layer may reach its private headers.
    if (is_private(target) && !test && file !~ /^bench\// && !(file ~ /^platform\/(gdi|window)\// && (file ~ /\.cpp$/ || is_private(file))))
        report("a private header of platform/gdi or platform/window is included only by that layer'"'"'s own sources")

    slayer = layer(src)
    if (slayer == "")
        next
    if (target ~ /^(tests|tools|bench)\// && !test) {
        report("the program never includes tests, tools or benchmarks")
        next
    }
    # The analysis engines read records through their own record-source interfaces, so that
    # they never depend on how a record kind keeps its records (their tests likewise).
    if (slayer ~ /^(genetics|population)$/ && !is_window(src) && target ~ /^(tests\/)?records\//) {
        report(slayer "/ reads records through its own record-source interface, never records/")
        next
    }
    tlayer = layer(target)
    if (tlayer == "")
        next
    if (is_window(target) && !is_window(src))
        report("headless code never includes a window header (ui/, platform/window, app/ or a window/ folder); put the code that needs it in a window/ folder")
    else if (tlayer == "platform/gdi" && no_qt(src))
        report("platform/base, foundation/ and the storage layer (fields/, database/, registers/) never include platform/gdi")
    else if (!test && rank[tlayer] > rank[slayer])
        report(slayer " may include only its own layer and the layers below it, not " tlayer)
}

END {
    if (bad) {
        printf "%d include(s) break the layering rules (see CONTRIBUTING.md, \"Layers\")\n", bad
        exit 1
    }
}
'
