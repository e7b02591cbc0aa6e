#!/usr/bin/env bash
# Instruction counts (valgrind's callgrind) for the README's performance table.
#   start-up   the whole program, headless, from its start to the first prompt: the
#              title, the load of Demo, the introduction, the first room; the password
#              digest left out (the instructions spent in crypt_rn)
#   start-up load
#              BM_LoadOverRawRead run once under callgrind, counting only inside the
#              readers it calls: the load whose time the benchmark sets against the raw read
#   look, save, fight round, mix command
#              bench/count_main.cpp (ostrel_count): Demo loaded in memory as the turn
#              benchmarks load it, the text written to stdout as --headless writes it;
#              the instructions inside the commands measured, divided by their number.
#              A fight round is the difference between a fight of 200 rounds and one of
#              none, over 200.  The mix (moves, inventory, look, an unknown word, score,
#              time) is counted with an empty command history and with a full one.
# Usage: bench/callgrind.sh [BUILD_DIR]   (default: the release build)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build/release}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The player's options file stays out of it: every run plays with the defaults.
export XDG_CONFIG_HOME=$work/config

# Instructions of the whole run, and of the function named (inclusive), from one profile.
total() { awk '/^(summary|totals):/ {print $2; exit}' "$1"; }
inclusive() {
    callgrind_annotate --inclusive=yes "$1" 2>/dev/null |
        awk -v f="$2" 'index($0, f) {gsub(",", "", $1); print $1; exit}'
}

cp -r "$build/gamedir/." "$work/game"
printf ' 1 xsyDemo\ndemo\nxxnx' >"$work/keys"
(cd "$work/game" && valgrind --tool=callgrind --callgrind-out-file="$work/start.out" \
    "$build/ostrel" --headless --seed 3 <"$work/keys" >/dev/null 2>"$work/vg.err")
digest=$(inclusive "$work/start.out" ":crypt_rn ")
echo "start-up to the first prompt, digest aside: $(( $(total "$work/start.out") - ${digest:-0} )) instructions"

# Instructions inside measured_command for one scenario of ostrel_count.
measured() {
    valgrind --tool=callgrind --callgrind-out-file="$work/$1.out" "$build/bench/ostrel_count" "$1" "$2" \
        >/dev/null 2>"$work/vg.err"
    local n
    n=$(inclusive "$work/$1.out" "measured_command")
    echo "${n:-0}"
}

echo "look: $(( $(measured look 200) / 200 )) instructions"
echo "save: $(( $(measured save 50) / 50 )) instructions"
fight200=$(measured fight 200)
fight0=$(measured fight 0)
echo "fight round: $(( (fight200 - fight0) / 200 )) instructions"
echo "mix command, empty history: $(( $(measured mix 900) / 900 )) instructions"
echo "mix command, full history: $(( $(measured mix-full 900) / 900 )) instructions"

# The start-up load as BM_LoadOverRawRead makes it, one iteration: only the instructions
# inside the readers it calls (the benchmark's set-up and its raw read left out).
readers=()
for f in 'ostrel::apply_builtin_content*' 'ostrel::read_thor_dat*' 'ostrel::read_start_up_files*' \
         'ostrel::read_custom_wpn(ostrel::Game*' 'ostrel::read_locate_wpn*' 'ostrel::read_weap_dat_powers*' \
         'ostrel::read_tv_esp*'; do
    readers+=("--toggle-collect=$f")
done
valgrind --tool=callgrind --callgrind-out-file="$work/load.out" "${readers[@]}" "$build/bench/ostrel_bench" \
    --benchmark_filter=LoadOverRawRead --benchmark_min_time=0 >/dev/null 2>"$work/vg.err"
echo "start-up load, the readers of BM_LoadOverRawRead: $(total "$work/load.out") instructions"
