#!/usr/bin/env bash
# Installs what is missing, builds the game (release preset) and opens its window.
# Arguments are passed to the game, e.g. scripts/play.sh --window 720x1280
set -euo pipefail
cd "$(dirname "$0")/.."
jobs="$(nproc 2>/dev/null || echo 2)"

scripts/setup.sh
cmake --preset release >/dev/null
cmake --build --preset release -j"$jobs" --target wordwheel

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${SDL_VIDEODRIVER:-}" ]; then
  cat >&2 <<'MSG'
play: built build/release/wordwheel, but there is no display to open its window on.
Run it headless instead, driven by a script, and look at its screenshots:

  SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy build/release/wordwheel \
      --script my.script --fixed-dt 0.0166667 --screenshot shot.png

(the script format is in docs/automation.md),
or give it a virtual display: xvfb-run -s '-screen 0 1080x1920x24' scripts/play.sh
MSG
  exit 1
fi
exec build/release/wordwheel "$@"
