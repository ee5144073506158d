#!/usr/bin/env bash
# Checks that the C++ files of a change are laid out as .clang-format says.
#
# A change is what is not yet upstream: with an upstream branch, the .cpp and .h files that
# differ from where the branch left it (commits not yet pushed, staged and unstaged edits) and
# new files not yet added. Where that is nothing (a fresh clone, as in CI) and where there is
# no upstream (a detached checkout, a local branch), every tracked .cpp and .h is checked, in
# parallel, with the new files; that takes a few seconds. --all checks every file always.
set -euo pipefail
cd "$(dirname "$0")/.."

if ! command -v clang-format >/dev/null; then
  echo "check-format: clang-format is not installed (scripts/install-deps.sh installs it); not checked" >&2
  exit 0
fi
if ! git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  echo "check-format: not a git checkout; not checked" >&2
  exit 0
fi

all=0
if [ "${1:-}" = "--all" ]; then all=1; fi

files=$(mktemp)
trap 'rm -f "$files" "$files.out"' EXIT
if [ "$all" -eq 0 ] && base=$(git merge-base HEAD '@{upstream}' 2>/dev/null); then
  git diff -z --name-only --diff-filter=d "$base" -- '*.cpp' '*.h' >"$files"
  git ls-files -z --others --exclude-standard -- '*.cpp' '*.h' >>"$files"
fi
if [ ! -s "$files" ]; then
  git ls-files -z -- '*.cpp' '*.h' >"$files"
  git ls-files -z --others --exclude-standard -- '*.cpp' '*.h' >>"$files"
fi

# One error per file is enough to name it; the files are listed once each.
xargs -0 -P "$(nproc)" -n 32 clang-format --dry-run --Werror --ferror-limit=1 <"$files" 2>"$files.out" || true
bad=$(grep -o '^[^:]*:[0-9]*:[0-9]*: error' "$files.out" | cut -d: -f1 | sort -u || true)
if [ -n "$bad" ]; then
  echo "These files differ from .clang-format:" >&2
  echo "$bad" | sed 's/^/  /' >&2
  echo "Format them with: clang-format -i $(echo "$bad" | tr '\n' ' ')" >&2
  exit 1
fi
if grep -q . "$files.out"; then
  # clang-format failed otherwise (a file it cannot read, a bad .clang-format).
  cat "$files.out" >&2
  exit 1
fi
