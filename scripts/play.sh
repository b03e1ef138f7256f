#!/usr/bin/env bash
# Set-up, build and start the game.
set -euo pipefail
cd "$(dirname "$0")/.."
echo "play: Wordwheel is not playable yet: the window comes next. Run scripts/test.sh for the tests."
