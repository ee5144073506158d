#!/usr/bin/env bash
# The storage comparison (bench/storage_table_bench.cpp): builds it in build-bench/ with the
# asserts off and without the tests, so that the figures are those of a build for users, then
# runs it. SQLite's columns (on a file, and in memory as a yardstick of the processor's work
# alone) come with it when the SQLite development files are installed
# (scripts/install-deps.sh installs them). The two programs run in three pairs of processes,
# the two of a pair at once on one processor, taking turns figure by figure; each side's figure
# is the median of its processes' medians and each ratio the median of the pairs' ratios. Then
# the work as a user meets it: each piece in a process started for it alone, not held to a
# processor (a file opened and one field or every field of every record read, in processor time;
# a file opened, 10% of it changed and saved, with the peak memory of the whole process, the
# commit and the whole batch in processor time; a whole editing run's peak memory), Pedivar's and SQLite's processes
# one right after the other, five pairs. Every figure is printed with its goal, ✓ or MISSED, the
# ratio of each pair and their spread, and the load average.
#
#   scripts/bench-storage.sh            200,000 records (a short run)
#   scripts/bench-storage.sh --million  1,000,000 records as well, after the short run
set -euo pipefail
cd "$(dirname "$0")/.."
million=0
for arg in "$@"; do
  case "$arg" in
    --million) million=1 ;;
    *) echo "usage: $0 [--million]" >&2; exit 2 ;;
  esac
done
cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DPEDIVAR_TESTS=OFF -DPEDIVAR_ASSERTS=OFF >/dev/null
targets=(storage_table_bench)
# Read whole before it is searched: grep -q leaving early would fail the pipe (pipefail).
build_targets=$(cmake --build build-bench --target help)
if grep -q '^sqlite_table_bench:' <<<"$build_targets"; then
  targets+=(sqlite_table_bench)
fi
cmake --build build-bench -j4 --target "${targets[@]}"
build-bench/bench/storage_table_bench
if [[ $million == 1 ]]; then
  echo
  build-bench/bench/storage_table_bench --million
fi
