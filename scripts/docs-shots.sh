#!/bin/sh
# Draws every picture in docs/ (but docs/web-*.png, which `scripts/web.sh test` makes) headless
# with the release build, by the commands in the headers of docs/*.script.
# scripts/docs-shots.sh            builds the release preset first
# WW_NO_BUILD=1 scripts/docs-shots.sh   uses build/release as it is
set -eu
cd "$(dirname "$0")/.."
if [ -z "${WW_NO_BUILD:-}" ]; then
    cmake --preset release >/dev/null && cmake --build --preset release -j4
fi
export SDL_VIDEODRIVER=offscreen SDL_RENDER_DRIVER=software SDL_AUDIODRIVER=dummy
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
# run NAME SEED ARGS...: docs/NAME.script on a fresh data folder.
run() {
    name=$1; seed=$2; shift 2
    echo "docs/$name.script $*"
    rm -rf "$tmp/data"
    build/release/wordwheel --seed "$seed" --fixed-dt 0.0166667 --fast --data-dir "$tmp/data" \
        "$@" --script "docs/$name.script" >"$tmp/log" 2>&1 || { cat "$tmp/log"; exit 1; }
}
mkdir -p docs/motion docs/daily-collect docs/banner-slide docs/first-game docs/bonus-jar docs/daily-puzzle docs/word-motion
run screenshot 3 --unlock-all --start-level 3 10
run motion 3 --unlock-all --start-level 2 10
run word-motion 3 --screen HomeScreen
run hint-coins 3 --screen HomeScreen
run level-complete 3 --screen HomeScreen
run levels-state 3 --screen HomeScreen
run level-locked 3 --screen HomeScreen
run quests-badge 3 --screen HomeScreen
run daily-collect 3 --screen HomeScreen
run free-coins 3 --screen HomeScreen --screenshot docs/free-coins-no-video.png
if unshare -n true 2>/dev/null; then
    echo "docs/free-coins.script (no network)"
    unshare -n build/release/wordwheel --seed 3 --fixed-dt 0.0166667 --fast --data-dir "$tmp/nonet" \
        --screen HomeScreen --script docs/free-coins.script --screenshot docs/free-coins-no-internet.png \
        >"$tmp/log" 2>&1 || { cat "$tmp/log"; exit 1; }
else
    echo "docs/free-coins-no-internet.png left as it is: unshare -n needs root" >&2
fi
run watch-ad 3 --platform android --start-level 1 1
run meaning-card 7 --unlock-all --start-level 1 5
run extra-words 7 --unlock-all --start-level 13 79
run resize 3 --window 540x1170 --unlock-all --start-level 20 109
run rich-level 3 --window 540x1170 --unlock-all --start-level 20 109
run first-extras 3 --start-level 1 1
run first-game 3 --screen HomeScreen --now 2026-01-01T12:00:00
run continue-home 3 --screen HomeScreen --now 2026-01-01T12:00:00
run bonus-jar 7 --levels tests/fixtures/levels/jar-levels.xml --start-level 1 1
run daily-puzzle 3 --screen HomeScreen --daily tests/fixtures/levels/daily-pool.xml --now 2026-01-01T23:58:00
run banner-slide 3 --platform android --window 540x960 --unlock-all --start-level 3 10 --now 2026-01-01T12:00:00
for s in 540x960 540x1170; do
    run banner 3 --platform android --window "$s" --now 2026-01-01T12:00:00
    mv docs/banner-home.png "docs/banner-home-$s.png"
    mv docs/banner-puzzle.png "docs/banner-puzzle-$s.png"
done
for s in 540x960 540x1170 600x800 1060x600; do
    run window-home 3 --window "$s" --now 2026-01-01T12:00:00 --screen HomeScreen --screenshot "docs/window-home-$s.png"
    run window-levels 3 --window "$s" --now 2026-01-01T12:00:00 --screen HomeScreen --screenshot "docs/window-levels-$s.png"
    run windows 3 --window "$s" --now 2026-01-01T12:00:00 --unlock-all --start-level 3 10 --screenshot "docs/window-puzzle-$s.png"
done
echo "docs/tap-targets.png (the TapTargets check)"
if [ -x build/release/tests/test_sdl ]; then
    WW_TAP_TARGETS_OUT="$tmp/targets" build/release/tests/test_sdl --gtest_filter='TapTargets.*' >"$tmp/log" 2>&1 ||
        { cat "$tmp/log"; exit 1; }
    cp "$tmp/targets/tap-targets.png" docs/tap-targets.png
fi
