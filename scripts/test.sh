#!/usr/bin/env bash
# Checks the layering of the includes and that command ids are numbered only in the resource
# headers, installs what is missing, checks the layout of the changed C++ files
# (scripts/check-format.sh), builds and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/check-includes.sh
scripts/check-command-ids.sh
scripts/install-deps.sh
scripts/check-format.sh
scripts/check-clang.sh
scripts/build.sh
cd build
ctest --output-on-failure -j "$(nproc)"
