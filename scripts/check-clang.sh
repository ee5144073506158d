#!/usr/bin/env bash
# Compiles the engines' and the record storage's sources with clang as well: code that one
# compiler takes can be refused by the other (a wide vector passed by value; a member of a
# type that is declared but not yet complete where a vector of it is made). Code generation is
# needed to see some of these errors, so each file is compiled to an object that is thrown
# away, through the compiler cache where there is one, so that an unchanged file costs nothing.
set -euo pipefail
cd "$(dirname "$0")/.."
if ! command -v clang++ >/dev/null; then
  echo "check-clang: clang++ is not installed (scripts/install-deps.sh installs it)" >&2
  exit 1
fi
cxx=clang++
if command -v ccache >/dev/null; then cxx="ccache clang++"; fi
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
# The warnings are off but for two that are faults GCC does not see: va_start on a reference
# (undefined), and a comparison that C++20 finds ambiguous with its reversed form. The class
# library and the utilities below the storage are compiled too, and the lookup databases, and the
# test that compares the class library's value types (their other comparisons need Qt).
jobs=$(nproc)
if [ "$jobs" -gt 8 ]; then jobs=8; fi
{
  git ls-files 'population/*.cpp' 'genetics/*.cpp' 'fields/*.cpp' 'database/*.cpp' 'registers/*.cpp' \
    'platform/base/*.cpp' 'foundation/*.cpp' 'breeding/*.cpp' | grep -v '/window/'
  echo tests/platform/base/TypesTest.cpp
} |
  CXX="$cxx" xargs -P "$jobs" -I{} sh -c '$CXX -std=c++20 -O0 -Wno-everything -Werror=varargs -Werror=ambiguous-reversed-operator -DPEDIVAR_ASSERTS -I. -c "$1" -o "$2/$(echo "$1" | tr / _).o"' _ {} "$out"
echo "check-clang: the engines, the record storage and what they build on build with clang"
