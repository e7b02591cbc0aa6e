# A character made with --new-character: refused with a wrong password, loaded with the
# right one, takes the oak staff from the stableyard, saves in the tavern; the reload
# carries the staff.  Demo's files stay as they were, and a second character of the same
# name is refused.
. "$(dirname "$0")/lib.inc" "$1" "$2"

printf 'rowan-7\nrowan-7\n' | "$OSTREL" --new-character Wanda --dir "$WORK/game" --headless >"$WORK/made"
grep -qF "Character Wanda made" "$WORK/made" || { echo "FAIL: Wanda not made"; cat "$WORK/made"; exit 1; }
for f in Wanda.sav Wanda.ini; do
    [ -f "$WORK/game/$f" ] || { echo "FAIL: $f missing after --new-character"; FAILED=1; }
done
if printf 'x\nx\n' | "$OSTREL" --new-character Wanda --dir "$WORK/game" --headless >/dev/null 2>"$WORK/again"; then
    echo "FAIL: a second Wanda was made over the first"
    FAILED=1
fi
grep -qF "already has files" "$WORK/again" || { echo "FAIL: no reason for refusing the second Wanda"; FAILED=1; }

{ printf ' 1 xsyWanda\nrowan-6\n'; printf 'xxx\n'; } | run_game wrong
expect wrong "Wrong password!" "a wrong password"
if grep -qF "Enable autosave?" "$WORK/wrong"; then
    echo "FAIL: the wrong password loaded Wanda"
    FAILED=1
fi

{
    load_keys Wanda rowan-7
    printf '%s\n' i s w n "get staff" s e n save quit y
} | run_game first
expect first "You are standing in a tavern with creaky wooden floors." "Wanda starts in the tavern"
expect_answer first i 1 "You have nothing on hand." "a new character carries nothing"
expect_answer first "get staff" 1 "oak staff:Ok." "taking the staff"
expect_answer first save 1 "Saving Wanda..." "saving in the tavern"

{
    load_keys Wanda rowan-7
    printf '%s\n' i
} | run_game second
expect_answer second i 1 "oak staff" "the staff is carried after the reload"

for f in Demo.sav Demo.ini Demo.fal Demo.fhp; do
    cmp -s "$GAMEDIR/$f" "$WORK/game/$f" || { echo "FAIL: $f changed by Wanda's game"; FAILED=1; }
done

finish
