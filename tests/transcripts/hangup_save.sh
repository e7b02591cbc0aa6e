# A closed terminal saves the game: SIGHUP (or SIGTERM) at the prompt saves Demo as "quit"
# with saving does, and the program ends by the signal.  A walk and a take made since the
# last save are there at the next load.  Outside the tavern, where no save may be made, the
# game ends with the save refused and the file as it was.
. "$(dirname "$0")/lib.inc" "$1" "$2"

# Starts the game on a FIFO that stays open (a terminal nobody types at any more), sends
# the commands, waits until every one has been answered and the game waits at the next
# prompt with TEXT printed, then sends SIGNAL.
hang_up() {  # OUT-NAME SIGNAL TEXT COMMANDS...
    local out=$1 sig=$2 text=$3
    shift 3
    local prompts=$(($# + 2))  # the empty line after the load, the commands, the last prompt
    rm -f "$WORK/keys"
    mkfifo "$WORK/keys"
    (cd "$WORK/game" && exec "$OSTREL" --headless --seed 3 <"$WORK/keys" >"$WORK/$out" 2>"$WORK/$out.err") &
    local pid=$!
    exec 3>"$WORK/keys"
    { load_keys Demo demo; printf '%s\n' "$@"; } >&3
    # The last command answered and the next prompt shown: the game waits at it.
    local tries=0
    until [ "$(grep -c '^>' "$WORK/$out" 2>/dev/null)" -ge $prompts ] && grep -qF -- "$text" "$WORK/$out" &&
        [ "$(tail -c 1 "$WORK/$out")" = ">" ]; do
        tries=$((tries + 1))
        if [ $tries -gt 600 ]; then echo "FAIL ($out): '$text' never came"; FAILED=1; break; fi
        sleep 0.1
    done
    kill -"$sig" "$pid"
    local status=0
    { wait "$pid"; } 2>/dev/null || status=$?
    exec 3>&-
    echo "$status" >"$WORK/$out.status"
}

cp "$WORK/game/Demo.sav" "$WORK/Demo.before"
# Out to the stableyard for the staff, back to the tavern, and the terminal closes.
hang_up hup HUP "Laughter and commotion" s w n "get staff" s e n
[ "$(cat "$WORK/hup.status")" = 129 ] || { echo "FAIL: the game did not end by SIGHUP: $(cat "$WORK/hup.status")"; FAILED=1; }
expect hup "Saving Demo..." "SIGHUP at the prompt saves"
if cmp -s "$WORK/game/Demo.sav" "$WORK/Demo.before"; then echo "FAIL: Demo.sav is as it was"; FAILED=1; fi
{ load_keys Demo demo; printf '%s\n' i quit n; } | run_game after
expect_answer after i 1 "staff" "the staff taken before the hangup is carried after it"

# SIGTERM does the same; away from the tavern the save is refused and nothing changes.
cp "$WORK/game/Demo.sav" "$WORK/Demo.before"
hang_up term TERM "You are standing on main street." s
[ "$(cat "$WORK/term.status")" = 143 ] || { echo "FAIL: the game did not end by SIGTERM"; FAILED=1; }
expect term "The spells of Mordimar prevent saving outside the tavern." "no save where none may be made"
cmp -s "$WORK/game/Demo.sav" "$WORK/Demo.before" || { echo "FAIL: a refused save changed Demo.sav"; FAILED=1; }
finish
