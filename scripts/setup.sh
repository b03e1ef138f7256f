#!/usr/bin/env bash
# Installs the Debian packages Wordwheel needs to build, test and play. Safe to run again:
# it only installs what is missing, and says what it does.
set -euo pipefail

packages=(
  build-essential cmake pkg-config git
  libpugixml-dev libxml2-dev libsqlite3-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev fonts-dejavu-core
  scowl
)
# `scripts/setup.sh bench`: also what bench/idle_cpu.sh needs for its real-window modes.
if [ "${1:-}" = bench ]; then
  packages+=(xvfb xauth)
fi
# `scripts/setup.sh clang`: also the compiler of the clang-debug and asan presets, with its
# sanitizer runtimes.
if [ "${1:-}" = clang ]; then
  packages+=(clang-14 libclang-rt-14-dev)
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  echo "setup: all ${#packages[@]} packages are installed"
  exit 0
fi

if [ "$(id -u)" -eq 0 ]; then
  as_root=()
elif command -v sudo >/dev/null 2>&1; then
  as_root=(sudo)
else
  echo "setup: missing packages (${missing[*]}) and no root or sudo to install them" >&2
  exit 1
fi

echo "setup: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
"${as_root[@]}" apt-get update -qq
"${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
echo "setup: done"
