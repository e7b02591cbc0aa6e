#!/usr/bin/env bash
# A whole-process headless journey of 200 commands: start, load Demo, walk the village and
# the road, take and drop things, save in the tavern, quit.  Prints the wall time and the
# peak resident memory that /usr/bin/time measured.
# Usage: bench/journey.sh [OSTREL_BINARY [GAME_DIR]]   (default: the release build)
# With JOURNEY_OUT=FILE the game's output is kept there, to compare two builds byte for byte.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
ostrel=${1:-$root/build/release/ostrel}
gamedir=${2:-$root/build/release/gamedir}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The player's options file stays out of it: every run plays with the defaults.
export XDG_CONFIG_HOME=$work/config
cp -r "$gamedir/." "$work/game"

# One round: out of the tavern, the stableyard (staff taken), the fjord, the guild hall,
# the lake (pole taken), the wharves (both dropped), the road south and back to the
# tavern: 40 commands.
round=(s w n "get staff" s w e e s w e s w "get pole" e s "drop pole" "drop staff" i look
       s s n n "get pole" "get staff" n w "drop pole" e n "drop staff" w e n n look i time look)
{
    printf ' 1 xsyDemo\ndemo\nxxnx'    # title, load, autosave off, introduction
    count=0
    for r in 1 2 3 4; do
        for c in "${round[@]}"; do printf '%s\n' "$c"; count=$((count + 1)); done
    done
    # Back in the tavern: 38 more moves and looks, then save and quit (200 in all).
    for i in $(seq 19); do printf 's\nn\n'; count=$((count + 2)); done
    printf 'save\nquit\ny\n'
    count=$((count + 2))
    [ "$count" -eq 200 ] || { echo "journey has $count commands" >&2; exit 1; }
} >"$work/keys"

cd "$work/game"
/usr/bin/time -f '%e %M' -o "$work/time" "$ostrel" --headless --seed 3 <"$work/keys" >"$work/out"
[ -z "${JOURNEY_OUT:-}" ] || cp "$work/out" "$JOURNEY_OUT"
grep -qF "Saving Demo..." "$work/out" || { echo "the journey did not save" >&2; exit 1; }
read -r wall rss <"$work/time"
echo "journey: 200 commands, wall ${wall} s, peak RSS $((rss / 1024)) MB (${rss} KB)"
