#!/usr/bin/env bash
# The storage comparison (bench/storage_table_bench.cpp): builds it in build-bench/ with the
# asserts off and without the tests, so that the figures are those of a build for users, then
# runs it. SQLite's column comes with it when the SQLite development files are installed
# (scripts/install-deps.sh installs them).
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DPEDIVAR_TESTS=OFF -DPEDIVAR_ASSERTS=OFF >/dev/null
targets=(storage_table_bench)
# Read whole before it is searched: grep -q leaving early would fail the pipe (pipefail).
build_targets=$(cmake --build build-bench --target help)
if grep -q '^sqlite_table_bench:' <<<"$build_targets"; then
  targets+=(sqlite_table_bench)
fi
cmake --build build-bench --target "${targets[@]}"
build-bench/bench/storage_table_bench
