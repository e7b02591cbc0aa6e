#!/usr/bin/env bash
# A save on disk: the character's files and the shared ones written as one set, the
# journal, the renames and every sync, in a real game directory.  Times whole headless runs
# of 101 saves and of 1 save, several times each, and prints the median of the difference
# over 100; then counts the system calls of one save with strace when it is installed.
# Usage: bench/disk_save.sh [OSTREL_BINARY [GAME_DIR [RUNS]]]   (default: the release build)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
ostrel=${1:-$root/build/release/ostrel}
gamedir=${2:-$root/build/release/gamedir}
runs=${3:-7}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

keys() {  # title, load, autosave off, introduction, then $1 saves and quit
    printf ' 1 xsyDemo\ndemo\nxxnx'
    for _ in $(seq "$1"); do printf 'save\n'; done
    printf 'quit\ny\n'
}
keys 1 >"$work/one"
keys 101 >"$work/many"

run() {  # keys file -> wall seconds, in a fresh copy of the game directory
    rm -rf "$work/game" && cp -r "$gamedir/." "$work/game"
    (cd "$work/game" && /usr/bin/time -f '%e' -o "$work/t" "$ostrel" --headless --seed 3 <"$1" >"$work/out")
    grep -qF "Saving Demo..." "$work/out" || { echo "the run did not save" >&2; exit 1; }
    cat "$work/t"
}
for _ in $(seq "$runs"); do
    a=$(run "$work/many") b=$(run "$work/one")
    echo "$a $b" | awk '{printf "%.3f\n", ($1 - $2) * 1000 / 100}' >>"$work/each"
done
sort -n "$work/each" | awk -v n="$runs" '{t[NR]=$1} END {printf "a save on disk: median %s ms over %d paired runs (least %s, most %s)\n", t[int((n+1)/2)], n, t[1], t[n]}'

if command -v strace >/dev/null; then
    for f in one many; do
        rm -rf "$work/game" && cp -r "$gamedir/." "$work/game"
        (cd "$work/game" && strace -f -c -o "$work/$f.calls" -e trace=fsync,fdatasync,rename,renameat,renameat2,openat,write \
            "$ostrel" --headless --seed 3 <"$work/$f" >/dev/null)
    done
    # The calls of one save: the difference between the two runs, over 100.
    awk 'FNR == 1 {file++} $NF ~ /^[a-z0-9]+$/ && $4 ~ /^[0-9]+$/ {calls[file, $NF] = $4; names[$NF] = 1}
         END {printf "system calls of one save:"; for (n in names) printf " %s %g", n, (calls[2, n] - calls[1, n]) / 100; print ""}' \
        "$work/one.calls" "$work/many.calls"
fi
