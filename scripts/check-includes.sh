#!/usr/bin/env bash
# Checks the layering rules on every #include of the sources and headers (CONTRIBUTING.md,
# "Layers"); prints each broken rule with its file and line and fails when there is one.
#   scripts/check-includes.sh [source folder]     (default: this repository)
# Run by scripts/test.sh before the build and by CTest, so that a wrong include fails at once
# rather than late at link time. Plain bash and awk: it needs nothing that is not installed.
set -euo pipefail
repo="$(cd "$(dirname "$0")/.." && pwd)"
root="${1:-$repo}"
cd "$root"

# The layer table: the tree's own Layers.txt, else this repository's.
table="Layers.txt"
[ -f "$table" ] || table="$repo/Layers.txt"

# Every .cpp and .h, except build folders and hidden ones.
find . \( -path './build*' -o -path './.*' \) -prune -o -type f \( -name '*.cpp' -o -name '*.h' \) -print |
  sed 's|^\./||' | sort |
  { xargs -r grep -HnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"][^">]+[">]' || true; } |
  awk -v table="$table" '
# The layers, lowest first, from the layer table (Layers.txt): each line a layer, its folders
# patterns whose "*" stands for one folder name; a line starting with "-" names folders outside
# the layers.
BEGIN {
    levels = 0
    npat = 0
    while ((getline row < table) > 0) {
        sub(/#.*/, "", row)
        n = split(row, w, " ")
        if (n == 0)
            continue
        if (w[1] == "-") {
            for (i = 2; i <= n; i++)
                outside[w[i]] = 1
            continue
        }
        levels++
        for (i = 1; i <= n; i++) {
            npat++
            pattern[npat] = w[i]
            level_of[npat] = levels
            top = w[i]
            sub(/\/.*/, "", top)
            project[top] = 1
        }
    }
    close(table)
    if (npat == 0) {
        printf "%s: no levels in the layer table\n", table
        bad = 1
        exit 1
    }
    for (name in outside)
        project[name] = 1
    split("tests tools bench", names, " ")
    for (i in names)
        project[names[i]] = 1
    bad = 0
}

# The folder of the table a path belongs to, its wildcards filled in ("" when it is in none:
# tools, benchmarks, test support ...), with its level in the global "level". The most specific
# pattern wins: the longest, then the one with fewer wildcards.
function layer(p,    dir, c, n, k, pc, m, j, ok, score, best, found, fl, name, wild) {
    dir = p
    sub(/\/[^\/]*$/, "", dir)
    if (dir == p)
        dir = ""
    if (dir in lname) {
        level = llevel[dir]
        return lname[dir]
    }
    n = split(dir, c, "/")
    best = -1
    found = ""
    fl = 0
    for (k = 1; k <= npat; k++) {
        m = split(pattern[k], pc, "/")
        if (m > n)
            continue
        ok = 1
        wild = 0
        name = ""
        for (j = 1; j <= m && ok; j++) {
            if (pc[j] == "*")
                wild++
            else if (pc[j] != c[j])
                ok = 0
            name = name (j > 1 ? "/" : "") c[j]
        }
        score = m * 100 - wild
        if (ok && score > best) {
            best = score
            found = name
            fl = level_of[k]
        }
    }
    lname[dir] = found
    llevel[dir] = fl
    level = fl
    return found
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
    slevel = level
    if (slayer == "") {
        top = src
        sub(/\/.*/, "", top)
        if (top != src && !(top in outside) && top != "bench" && top != "tools" && !(file in levelless)) {
            levelless[file] = 1
            report("the folder is on no layer of the layer table; give it a line in Layers.txt")
        }
        next
    }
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
    tlevel = level
    if (tlayer == "")
        next
    if (is_window(target) && !is_window(src))
        report("headless code never includes a window header (ui/, platform/window, app/ or a window/ folder); put the code that needs it in a window/ folder")
    else if (tlayer == "platform/gdi" && no_qt(src))
        report("platform/base, foundation/ and the storage layer (fields/, database/, registers/) never include platform/gdi")
    else if (!test && tlevel > slevel)
        report(slayer " may include only its own layer and the layers below it, not " tlayer)
}

END {
    if (bad) {
        printf "%d include(s) break the layering rules (see Layers.txt and CONTRIBUTING.md, \"Layers\")\n", bad
        exit 1
    }
}
'
