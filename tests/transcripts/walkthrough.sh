# The walkthrough: a new character made with --new-character plays the route from the
# tavern of Bergen to the defeat of Mordimar, replayed from tests/walkthrough/walker.keys
# on a fresh copy of the game directory.  It must reach the ending as the game tells it
# (credits, "THE END", the key that ends the program, no save after the victory), die at
# most three times, and use no level power, cheat or game-master line.  A change to the
# world that breaks the route shows here: record the walk again (content/route.md).
. "$(dirname "$0")/lib.inc" "$1" "$2"
KEYS="$(cd "$(dirname "$0")/../walkthrough" && pwd)/walker.keys"

printf 'walker1\nwalker1\n' | "$OSTREL" --dir "$WORK/game" --new-character Walker --headless >/dev/null
(cd "$WORK/game" && OSTREL_REPLAY_PASSWORD=walker1 "$OSTREL" --replay "$KEYS" --headless </dev/null) \
    >"$WORK/walk" 2>"$WORK/walk.err" || { echo "FAIL: the replay did not end cleanly"; FAILED=1; }
if grep -qF "recorded by version" "$WORK/walk.err"; then
    echo "FAIL: the walkthrough was recorded by another version: record it again"
    FAILED=1
fi

expect walk "Congratulations! Mordimar is vanquished!!!" "Mordimar falls"
expect walk "Edrahan can now rest once more..." "the ending's second line"
expect walk "Thank you for playing!" "the credits"
# The last line is THE END: the key after it ended the program, with nothing saved.
[ "$(tail -n 1 "$WORK/walk")" = "THE END" ] || { echo "FAIL: the run does not end at THE END"; FAILED=1; }
if sed -n '/Mordimar is vanquished/,$p' "$WORK/walk" | grep -qF "Saving"; then
    echo "FAIL: the game saved after the victory"
    FAILED=1
fi

deaths=$(grep -c '^You die' "$WORK/walk" || true)
[ "$deaths" -le 3 ] || { echo "FAIL: the walkthrough dies $deaths times"; FAILED=1; }

# Only the keys after the "keys" line are the player's; a line typed there is a whole line.
sed '1,/^keys$/d' "$KEYS" >"$WORK/typed"
for line in "sleepy hallow" "death to all" "level up" "money bags" "bastille" "stud muffin" "double it" \
    "death chart" "jump room" "jr" "revive" "clean sweep" "custom" "add to game" "kelmo"; do
    if grep -qxF -- "$line" "$WORK/typed"; then
        echo "FAIL: the walkthrough types '$line'"
        FAILED=1
    fi
done

finish
