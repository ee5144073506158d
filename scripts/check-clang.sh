#!/usr/bin/env bash
# Compiles the engines' sources with clang as well: vector code that one compiler takes can
# be refused by the other (a wide vector passed by value, for one). Code generation is
# needed to see such errors, so each file is compiled to an object that is thrown away.
set -euo pipefail
cd "$(dirname "$0")/.."
if ! command -v clang++ >/dev/null; then
  echo "check-clang: clang++ is not installed (scripts/install-deps.sh installs it)" >&2
  exit 1
fi
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
git ls-files 'population/*.cpp' 'genetics/*.cpp' | grep -v '/window/' |
  xargs -P "$(nproc)" -I{} sh -c 'clang++ -std=c++20 -O0 -w -DPEDIVAR_ASSERTS -I. -c "$1" -o "$2/$(echo "$1" | tr / _).o"' _ {} "$out"
echo "check-clang: the engines build with clang"
