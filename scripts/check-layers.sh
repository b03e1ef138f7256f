#!/usr/bin/env bash
# Checks that every include runs downward. A file in a folder may include its own folder's
# files and those of the folders its line below names; anything else is an upward or a
# sideways edge, and the check fails naming the file, the line and the edge. Folders are
# the top ones, tools/ by its subfolders; "<SDL>" stands for SDL's own headers.
#
# The table goes lowest folder first, and a line may name only folders of earlier lines, so
# the allowed edges themselves can never close a circle. A new folder needs its line here.
set -euo pipefail
cd "$(dirname "$0")/.."

table='
compat
platform
engine            platform
common
state             engine
content           state common engine platform
progress          common engine platform
sound             progress common engine platform
shared            sound progress content state common engine platform
ads               shared sound progress content state common engine platform
home              ads shared sound progress content state common engine platform
levels            ads shared sound progress content state common engine platform
play              ads shared sound progress content state common engine platform
game              home levels play ads shared sound progress content state common engine platform
<SDL>
sdl               <SDL> engine platform
app               game home levels play ads shared sound progress content state common sdl <SDL> engine platform
web               app sdl <SDL> engine platform
tools/levelkit    content common platform
tools/levelgen    tools/levelkit content common platform
tools/levelcheck  tools/levelkit content common platform
tools/meaninggen  tools/levelkit content common platform
tools/soundgen
tools/textcheck   platform
tools/barewindow  <SDL>
fuzz              app game home levels play ads shared sound progress content state common engine platform tools/levelkit
bench             app game home levels play ads shared sound progress content state common sdl <SDL> engine platform tools/levelkit tools/soundgen
tests             compat fuzz app game home levels play ads shared sound progress content state common sdl <SDL> engine platform tools/levelkit tools/levelgen tools/levelcheck tools/soundgen
'

sources() {
    if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
        git ls-files -z -- '*.cpp' '*.h'
    else  # an unpacked copy without its history
        find . -path './build*' -prune -o \( -name '*.cpp' -o -name '*.h' \) -printf '%P\0'
    fi
}

sources | xargs -0 grep -Hn '^[[:space:]]*#[[:space:]]*include' |
awk -v table="$table" '
function folderOf(path,    p, n) {
    n = split(path, p, "/")
    if (n == 1) return ""
    return p[1] == "tools" && n > 2 ? p[1] "/" p[2] : p[1]
}
BEGIN {
    rows = split(table, lines, "\n")
    for (r = 1; r <= rows; ++r) {
        n = split(lines[r], w, " ")
        if (n == 0) continue
        if (w[1] in known) { print "table: " w[1] " has two lines"; broken = 1 }
        for (i = 2; i <= n; ++i) {
            if (!(w[i] in known)) { print "table: " w[1] " names " w[i] " before its line"; broken = 1 }
            allowed[w[1] SUBSEP w[i]] = 1
        }
        known[w[1]] = 1
    }
}
{
    # grep -Hn: FILE:LINE:TEXT
    file = $0; sub(/:.*/, "", file)
    rest = substr($0, length(file) + 2)
    line = rest; sub(/:.*/, "", line)
    text = substr(rest, length(line) + 2)
    sub(/^[[:space:]]*#[[:space:]]*include[[:space:]]*/, "", text)
    if (text ~ /^"/) {
        target = text; sub(/^"/, "", target); sub(/".*/, "", target)
        to = folderOf(target)
    } else if (text ~ /^<SDL/) {
        to = "<SDL>"
    } else next
    from = folderOf(file)
    if (from == "" || to == "" || to == from) next
    if (!(from in known)) { missing[from] = file; next }
    if (!((from SUBSEP to) in allowed)) {
        print file ":" line ": " from " -> " to " is not an allowed edge"
        bad = 1
    }
}
END {
    for (f in missing) { print missing[f] ": folder " f " has no line in the table"; bad = 1 }
    if (broken || bad) exit 1
    print "layers: every include runs downward"
}'
