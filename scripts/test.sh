#!/usr/bin/env bash
# Set-up, build and run every test. Usage: scripts/test.sh [debug|release|asan]
set -euo pipefail
cd "$(dirname "$0")/.."
preset="${1:-debug}"
jobs="$(nproc 2>/dev/null || echo 2)"

scripts/setup.sh
case "$preset" in asan | clang-*) scripts/setup.sh clang ;; esac
cmake --preset "$preset"
cmake --build --preset "$preset" -j"$jobs"
ctest --preset "$preset" -j"$jobs"
