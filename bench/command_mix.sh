#!/usr/bin/env bash
# A long headless run of a random command mix, the same for the same seed: loads Demo in a
# fresh copy of the game directory, plays COUNT commands drawn from a fixed list ("z"
# answers the inspector who takes the player away), and prints the text stream to stdout.  Used to check that a change leaves the output alone:
# run it before and after, with the same seed, and compare the outputs.
# Usage: bench/command_mix.sh SEED [COUNT [OSTREL_BINARY [GAME_DIR]]]   (default: 5000, release)
# With KEEP_DIR set, the game directory as the run left it is copied there.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seed=${1:?usage: command_mix.sh SEED [COUNT [OSTREL_BINARY [GAME_DIR]]]}
count=${2:-5000}
ostrel=${3:-$root/build/release/ostrel}
gamedir=${4:-$root/build/release/gamedir}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The player's options file stays out of it: every run plays with the defaults.
export XDG_CONFIG_HOME=$work/config
cp -r "$gamedir/." "$work/game"
{
    printf ' 1 xsyDemo\ndemo\nxxnx'    # title, load, autosave off, introduction
    # Park-Miller draws (exact in awk's doubles), so every awk gives the same mix.
    awk -v seed="$seed" -v count="$count" 'BEGIN {
        n = split("n|s|e|w|u|d|n|s|e|w|look|i|get all|drop all|get staff|get pole|" \
                  "wield staff|examine staff|get jerkin|wear jerkin|kill goblin|kill clerk|" \
                  "score|time|wealth|list|buy food|drink|xyzzy|look at pole|use pole|" \
                  "drop staff|unwield staff|hint|n|s|e|w|save|z", cmds, "|")
        x = (seed * 7919 + 1) % 2147483647
        for (i = 0; i < count; ++i) {
            x = (x * 16807) % 2147483647
            print cmds[x % n + 1]
        }
    }'
} >"$work/keys"
cd "$work/game"
"$ostrel" --headless --seed "$seed" <"$work/keys"
if [ -n "${KEEP_DIR:-}" ]; then rm -rf "$KEEP_DIR" && cp -r "$work/game" "$KEEP_DIR"; fi
