# Something that is no journal at the journal's name (a directory, a FIFO) holds no save:
# every start says what it is and how to clear it, and says nothing of a save to finish.
. "$(dirname "$0")/lib.inc" "$1" "$2"

for kind in directory fifo; do
    rm -rf "$WORK/game/ostrel.jnl"
    if [ $kind = directory ]; then mkdir "$WORK/game/ostrel.jnl"; else mkfifo "$WORK/game/ostrel.jnl"; fi
    printf ' 2' | (cd "$WORK/game" && "$OSTREL" --headless) >/dev/null 2>"$WORK/$kind.err" || true
    grep -qF "ostrel.jnl is $([ $kind = directory ] && echo 'a directory' || echo 'not a regular file')" "$WORK/$kind.err" &&
        grep -qF "$([ $kind = directory ] && echo 'rm -r' || echo 'rm') $(cd "$WORK/game" && pwd)/ostrel.jnl" "$WORK/$kind.err" || {
        echo "FAIL ($kind): the start did not say what stands at the journal's name and what to do:"
        sed 's/^/    /' "$WORK/$kind.err"
        FAILED=1
    }
    if grep -qF "interrupted save" "$WORK/$kind.err"; then
        echo "FAIL ($kind): the start spoke of an interrupted save"
        FAILED=1
    fi
done

finish
