# Message recall: PgUp at the prompt shows what scrolled by, a page at a time, outside the
# text of the game; PgDn comes forward again, any other key goes back to the game, and
# none of the recall's keys reaches the command line.
. "$(dirname "$0")/lib.inc" "$1" "$2"
PGUP=$'\x1b[5~' PGDN=$'\x1b[6~'

{ load_keys Demo demo; printf '%s\n' look s n look; printf '%s' "$PGUP$PGUP${PGDN}x"; printf '%s\n' time quit n; } |
    run_game recall
recall=$(awk '/^\[Recall: lines/ { on = 1 } on { print } /^\[End of recall\]/ { on = 0 }' "$WORK/recall")
grep -c '^\[Recall: lines' <<<"$recall" | grep -qx 3 || { echo "FAIL: three recall pages were not shown"; FAILED=1; }
grep -qF "You are standing in a tavern with creaky wooden floors." <<<"$recall" ||
    { echo "FAIL: the recall does not hold the tavern said earlier:"; echo "$recall"; FAILED=1; }
grep -qF "[End of recall]" <<<"$recall" || { echo "FAIL: the recall did not end"; FAILED=1; }
# The game goes on with the next line typed, as if nothing had been pressed.
grep -qx '>time' "$WORK/recall" || { echo "FAIL: the recall's keys reached the command line"; FAILED=1; }
expect recall "Exiting...Save game?" "the game plays on after the recall"
refuse recall "Pardon me?" "no key of the recall was taken for a command"
finish
