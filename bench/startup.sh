#!/usr/bin/env bash
# Whole process from start to the first command prompt: the title, the load of Demo with
# its password check, the introduction, the first room; then the input ends and the
# program stops.  Prints the median wall time of several runs (/usr/bin/time).  The
# password check alone is BM_PasswordCheck in ostrel_bench.
# Usage: bench/startup.sh [OSTREL_BINARY [GAME_DIR [RUNS]]]   (default: the release build)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
ostrel=${1:-$root/build/release/ostrel}
gamedir=${2:-$root/build/release/gamedir}
runs=${3:-9}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The player's options file stays out of it: every run plays with the defaults.
export XDG_CONFIG_HOME=$work/config
cp -r "$gamedir/." "$work/game"
printf ' 1 xsyDemo\ndemo\nxxnx' >"$work/keys"
cd "$work/game"
for i in $(seq "$runs"); do
    /usr/bin/time -f '%e' -a -o "$work/times" "$ostrel" --headless --seed 3 <"$work/keys" >"$work/out"
done
grep -q '>' "$work/out" || { echo "the first prompt was not reached" >&2; exit 1; }
sort -n "$work/times" | awk -v n="$runs" '{t[NR]=$1} END {printf "start-up to the first prompt: median wall %s s over %d runs\n", t[int((n+1)/2)], n}'
