#!/usr/bin/env bash
# Configures and builds Pedivar in build/ (inside the source folder, so that the compiler
# cache is shared between clones). Extra arguments go to CMake's configure step.
set -euo pipefail
cd "$(dirname "$0")/.."
if command -v ccache >/dev/null; then
  ccache --max-size=8G >/dev/null 2>&1 || true
fi
cmake -S . -B build -G Ninja "$@" >/dev/null
cmake --build build
