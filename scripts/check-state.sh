#!/usr/bin/env bash
# Lists the class-level mutable state of the game folders: every static data member that is
# not a constant, and every `instance` singleton. State that outlives a screen belongs to the
# world that plays (World::session<T>(), World::live<T>()), so that two worlds never share
# it. The list below names what is allowed to stay (nothing now); the check fails on anything
# else, naming file and line, and on a listed name that is gone (take it off the list).
set -euo pipefail
cd "$(dirname "$0")/.."

allowed='
'

folders='home play levels progress state shared ads sound content game'
found=$( (for d in $folders; do
    [ -d "$d" ] || continue
    grep -HnE '^[[:space:]]*(inline[[:space:]]+)?static[[:space:]]' "$d"/*.h 2>/dev/null || true
done | sed -E 's://.*$::' | grep -vE 'static[[:space:]]+(inline[[:space:]]+)?(constexpr|const[[:space:]])' |
    grep -E ';[[:space:]]*$' | grep -vE '\)[[:space:]]*(const)?[[:space:]]*(override)?[[:space:]]*;[[:space:]]*$' |
    sed -E 's/^([^:]+):([0-9]+):.*[[:space:]&*>]([A-Za-z_][A-Za-z0-9_]*)[[:space:]]*(\{[^}]*\}|=[^;]*)?;.*$/\1 \2 \3/') || true)

fail=0
while read -r file line name; do
    [ -z "$file" ] && continue
    if ! grep -qE "^$file( .*)? $name( |\$)" <<<"$allowed"; then
        echo "state: $file:$line: class-level mutable state '$name'; make it the world's (World::session)" >&2
        fail=1
    fi
done <<<"$found"
while read -r file names; do
    [ -z "$file" ] && continue
    for name in $names; do
        if ! grep -qE "^$file [0-9]+ $name\$" <<<"$found"; then
            echo "state: $file no longer holds '$name': take it off the list in scripts/check-state.sh" >&2
            fail=1
        fi
    done
done <<<"$allowed"
[ "$fail" = 0 ] || exit 1
left=$(grep -c . <<<"$found" || true)
if [ "$left" = 0 ]; then echo "state: no class-level mutable state in the game folders"
else echo "state: $left class-level fields left to move, none new"; fi
