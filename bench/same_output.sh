#!/usr/bin/env bash
# Records what a build prints for the 200-command journey and for seeded 5,000-command
# mixes (bench/command_mix.sh), so a change that must not alter behaviour can be checked
# byte for byte against a record made before it.
# Usage: bench/same_output.sh record DIR [OSTREL_BINARY [GAME_DIR]]
#        bench/same_output.sh check DIR [OSTREL_BINARY [GAME_DIR]]
# SEEDS (default "1 2 3") and COUNT (default 5000) choose the mixes.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
mode=${1:?record or check}
dir=${2:?directory}
ostrel=${3:-$root/build/release/ostrel}
gamedir=${4:-$root/build/release/gamedir}
seeds=${SEEDS:-1 2 3}
count=${COUNT:-5000}
out=$dir
if [ "$mode" = check ]; then out=$(mktemp -d); trap 'rm -rf "$out"' EXIT; fi
mkdir -p "$out"
JOURNEY_OUT="$out/journey.out" "$root/bench/journey.sh" "$ostrel" "$gamedir" >/dev/null
for seed in $seeds; do
    "$root/bench/command_mix.sh" "$seed" "$count" "$ostrel" "$gamedir" >"$out/mix-$seed.out"
done
if [ "$mode" = record ]; then
    ls -l "$out"
    exit 0
fi
status=0
for f in "$dir"/*.out; do
    if cmp -s "$f" "$out/$(basename "$f")"; then
        echo "same: $(basename "$f") ($(wc -c <"$f") bytes)"
    else
        echo "DIFFERENT: $(basename "$f")"
        status=1
    fi
done
exit $status
