#!/usr/bin/env bash
# The benchmarks of opening and saving breeding databases beside another build of the program
# (another checkout of it, such as a worktree of an earlier commit): both trees are built in their
# build-bench/ folders with the asserts off and without the tests, as scripts/bench-storage.sh
# builds this one, then bench/analysis_bench --against (a saved database opened in a fresh process
# and analysed, at 200,000 and 1,000,000 animals by default) and bench/breeding_doc_bench --against
# (200,000 animals saved and opened) run, a process of each build right after the other, every
# figure beside the other build's with the ratio, the goals with their marks and the load average.
#
#   scripts/bench-builds.sh OTHER_TREE [--sizes 200000,1000000] [--rounds N]
set -euo pipefail
cd "$(dirname "$0")/.."
if [[ $# -lt 1 || ! -f "$1/CMakeLists.txt" ]]; then
  echo "usage: $0 OTHER_TREE [--sizes N,N] [--rounds N]" >&2
  exit 2
fi
other=$(cd "$1" && pwd)
shift
sizes=200000,1000000
rounds=5
while [[ $# -gt 0 ]]; do
  case "$1" in
    --sizes) sizes=$2; shift 2 ;;
    --rounds) rounds=$2; shift 2 ;;
    *) echo "usage: $0 OTHER_TREE [--sizes N,N] [--rounds N]" >&2; exit 2 ;;
  esac
done
for tree in . "$other"; do
  cmake -S "$tree" -B "$tree/build-bench" -G Ninja -DCMAKE_BUILD_TYPE=Release -DPEDIVAR_TESTS=OFF \
    -DPEDIVAR_ASSERTS=OFF >/dev/null
  cmake --build "$tree/build-bench" -j4 --target analysis_bench breeding_doc_bench
done
build-bench/bench/analysis_bench --sizes "$sizes" --rounds "$rounds" --against "$other/build-bench/bench/analysis_bench"
echo
build-bench/bench/breeding_doc_bench --rounds "$rounds" --against "$other/build-bench/bench/breeding_doc_bench"
