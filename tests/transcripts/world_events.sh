# Demo waits out a few hundred turns in the continent's tavern under several seeds: the
# world moves on its own, so the mysterious voice is heard and the thief or the bluebird
# comes by in every run.  "return" without the skill is refused.
. "$(dirname "$0")/lib.inc" "$1" "$2"

for seed in 1 2 3 4; do
    {
        load_keys Demo demo
        printf 'return\n'
        for _ in $(seq 240); do printf '\n'; done
    } | (cd "$WORK/game" && "$OSTREL" --headless --seed "$seed") >"$WORK/run$seed"
    expect "run$seed" "A mysterious voice bellows:" "seed $seed: the voice"
    if ! grep -qE "Thief arrives\.|A lovely bluebird arrives\." "$WORK/run$seed"; then
        echo "FAIL (seed $seed): neither the thief nor the bluebird came"
        FAILED=1
    fi
    expect_answer "run$seed" "return" 1 "You haven't learned the return skill yet!" "seed $seed: return"
done

finish
