#!/usr/bin/env bash
# Feeds a seeded command mix (bench/command_mix.py) to a headless game in a fresh copy of the
# game directory and prints its transcript on stdout, so that two builds can be compared
# byte for byte.
# Usage: bench/command_mix.sh SEED [COUNT [OSTREL_BINARY [GAME_DIR]]]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seed=${1:?seed}
count=${2:-5000}
ostrel=${3:-$root/build/release/ostrel}
gamedir=${4:-$root/build/release/gamedir}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp -r "$gamedir/." "$work/game"
python3 "$root/bench/command_mix.py" "$seed" "$count" >"$work/keys"
cd "$work/game"
"$ostrel" --headless --seed "$seed" <"$work/keys" || echo "exit status $?"
