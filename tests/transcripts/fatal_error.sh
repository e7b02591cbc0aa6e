# A file every character shares turns out bad after the load, and the game gives up
# without waiting for another key: what it said last (the reason, the goodbye) still
# reaches the reader, the reason is repeated for the shell, and the status says it failed.
. "$(dirname "$0")/lib.inc" "$1" "$2"

# The second line of custom.wpn holds a weapon number the game refuses.
sed -i '2s/.*/ 9999 \r/' "$WORK/game/custom.wpn"
{ load_keys Demo demo; printf 'look\n'; } >"$WORK/keys"
status=0
(cd "$WORK/game" && "$OSTREL" --headless --seed 3 <"$WORK/keys") >"$WORK/fatal" 2>"$WORK/fatal.err" || status=$?
if [ "$status" -ne 1 ]; then
    echo "FAIL (exit status): $status, not 1"
    FAILED=1
fi
expect fatal "custom.wpn line 2: number 9999 outside 219..299" "the reason on the stream"
expect fatal "[OSTREL ROAD: Goodbye! :)]" "the goodbye after it"
if ! grep -qF "custom.wpn line 2" "$WORK/fatal.err"; then
    echo "FAIL (the shell): the reason is not on stderr"
    FAILED=1
fi
finish
