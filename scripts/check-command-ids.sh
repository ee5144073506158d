#!/usr/bin/env bash
# Checks that every command id has its number in one place: the id headers of
# resources/<area>/ids/, which the resource scripts and the code both include. An ID_ name given
# a number anywhere else in the C++ sources (an enum member, a constant, a #define) is printed
# with its file and line and fails the check; the resource converter refuses a command or string
# id written as a bare number in a script (tools/rescomp), so the scripts cannot hold one either.
#   scripts/check-command-ids.sh [source folder]     (default: this repository)
# Left alone: the class library's own standard ids (platform/), and ids that tests, tools and
# benchmarks make for themselves. Run by scripts/test.sh and by CTest.
set -euo pipefail
root="${1:-$(dirname "$0")/..}"
cd "$root"

number='(0[xX][0-9A-Fa-f]+|[0-9]+)[uUlL]*'
find . \( -path './build*' -o -path './.*' -o -path ./platform -o -path ./tests -o -path ./tools -o -path ./bench \
       -o -path './resources/*/ids' \) -prune -o -type f \( -name '*.cpp' -o -name '*.h' \) -print |
  sed 's|^\./||' | sort |
  { xargs -r grep -HnE "(^|[^A-Za-z0-9_])ID_[A-Z0-9_]+[[:space:]]*=[[:space:]]*\(?$number|^[[:space:]]*#[[:space:]]*define[[:space:]]+ID_[A-Z0-9_]+[[:space:]]+\(?$number" || true; } |
  awk '
{
    split($0, parts, ":")
    text = substr($0, length(parts[1]) + length(parts[2]) + 3)
    # The name that is given the number (a line may name others first: ID_A = ID_B + 1, ID_C = 40).
    if (!match(text, /ID_[A-Z0-9_]+[ \t]*=[ \t]*\(?[0-9]/))
        match(text, /define[ \t]+ID_[A-Z0-9_]+/)
    name = substr(text, RSTART, RLENGTH)
    sub(/^define[ \t]+/, "", name)
    sub(/[ \t]*=.*/, "", name)
    printf "%s:%s: command id %s is numbered outside resources/<area>/ids/: give it its number in the area'"'"'s id header\n", parts[1], parts[2], name
    bad = 1
}
END { exit bad }'
