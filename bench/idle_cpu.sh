#!/usr/bin/env bash
# CPU the game takes while nobody touches it: the shipped home screen is started, left alone
# for a settling second, then its CPU time (user + system, every thread) is read over the
# next SECONDS seconds of wall time and printed as a share of one core.
#
#   bench/idle_cpu.sh [BINARY] [SECONDS]       default build/release/wordwheel, 10 s
#   WW_IDLE_MODES="offscreen gl" bench/idle_cpu.sh   only some window modes
#   WW_IDLE_ANCHOR=build/release/ww_bare_frame  also the bare SDL program (bench/anchor/) that
#                                               shows a picture of the same screen and waits
#
# Window modes: offscreen (SDL's offscreen video, software renderer), gl (a real X window on
# Xvfb, OpenGL renderer on Mesa's software rasteriser) and fullscreen (the same, full screen).
# Screens: home (the day's reward already collected) and daily (the daily reward panel open,
# as on a fresh start). Xvfb comes from Debian's xvfb package (scripts/setup.sh bench).
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
binary="${1:-$root/build/release/wordwheel}"
seconds="${2:-10}"
modes="${WW_IDLE_MODES:-offscreen gl fullscreen}"
anchor="${WW_IDLE_ANCHOR:-}"
settle=1
work="$(mktemp -d /tmp/ww-idle.XXXXXX)"
xvfb_pid=""
cleanup() {
  if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null || true; wait "$xvfb_pid" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT

ticks_per_second="$(getconf CLK_TCK)"
# utime + stime of a process, in clock ticks (fields 14 and 15 of /proc/PID/stat, counted
# after the command name, which may hold spaces).
cpu_ticks() { awk '{ sub(/^.*\) /, ""); print $12 + $13 }' "/proc/$1/stat"; }

# Measures one run: "$@" is the command; prints the share of a core in percent.
measure() {
  "$@" >"$work/run.log" 2>&1 &
  local pid=$!
  sleep "$settle"
  if ! kill -0 "$pid" 2>/dev/null; then
    echo "the program ended early:" >&2; cat "$work/run.log" >&2; return 1
  fi
  local before after
  before="$(cpu_ticks "$pid")"
  sleep "$seconds"
  after="$(cpu_ticks "$pid")"
  kill -TERM "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  awk -v t="$((after - before))" -v hz="$ticks_per_second" -v s="$seconds" \
      'BEGIN { printf "%.1f", 100 * t / hz / s }'
}

# A data folder where the day's reward has been collected, for the plain home screen.
collected="$work/collected"
printf '0.3 shot %s\n0.8 tap CollectBtn\n1.5 tap CloseBtn\n2 shot %s\nquit\n' \
  "$work/daily.png" "$work/home.png" >"$work/collect.script"
SDL_VIDEODRIVER=offscreen SDL_RENDER_DRIVER=software SDL_AUDIODRIVER=dummy \
  "$binary" --fixed-dt 0.0166667 --fast --data-dir "$collected" --script "$work/collect.script" \
  >"$work/collect.log" 2>&1 || { cat "$work/collect.log" >&2; exit 1; }

start_xvfb() {
  [ -n "$xvfb_pid" ] && return 0
  command -v Xvfb >/dev/null || { echo "no Xvfb: run scripts/setup.sh bench" >&2; exit 1; }
  local display=":$((90 + RANDOM % 400))"
  Xvfb "$display" -screen 0 1080x1920x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
  xvfb_pid=$!
  export DISPLAY="$display"
  for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X${display#:}" ] && return 0; sleep 0.1; done
  echo "Xvfb did not start" >&2; cat "$work/xvfb.log" >&2; exit 1
}

printf '%-11s %-7s %8s' mode screen wordwheel
[ -n "$anchor" ] && printf ' %8s' anchor
printf '   (%% of one core over %s s)\n' "$seconds"
for mode in $modes; do
  env=(SDL_AUDIODRIVER=dummy)
  extra=()
  case "$mode" in
    offscreen) env+=(SDL_VIDEODRIVER=offscreen SDL_RENDER_DRIVER=software) ;;
    gl) start_xvfb; env+=(SDL_VIDEODRIVER=x11 SDL_RENDER_DRIVER=opengl LIBGL_ALWAYS_SOFTWARE=1) ;;
    fullscreen) start_xvfb; env+=(SDL_VIDEODRIVER=x11 SDL_RENDER_DRIVER=opengl LIBGL_ALWAYS_SOFTWARE=1); extra+=(--fullscreen) ;;
    *) echo "unknown mode $mode" >&2; exit 1 ;;
  esac
  for screen in home daily; do
    data="$work/data-$mode-$screen"
    if [ "$screen" = home ]; then cp -r "$collected" "$data"; else mkdir -p "$data"; fi
    figure="$(measure env "${env[@]}" "$binary" --data-dir "$data" "${extra[@]}")"
    printf '%-11s %-7s %7s%%' "$mode" "$screen" "$figure"
    if [ -n "$anchor" ]; then
      bare_env=("${env[@]}")
      [ "$mode" = fullscreen ] && bare_env+=(WW_BARE_FULLSCREEN=1)
      printf ' %7s%%' "$(measure env "${bare_env[@]}" "$anchor" "$work/$screen.png" idle)"
    fi
    printf '\n'
  done
done
