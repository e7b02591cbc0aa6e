# The player's options file: made with its defaults on the first start, a setting changed
# in the game is kept there and holds after the next start (the saved game does not keep
# it), and a line the game cannot read is named by its number and skipped.
. "$(dirname "$0")/lib.inc" "$1" "$2"
OPTIONS=$XDG_CONFIG_HOME/ostrel/options.toml

{ load_keys Demo demo; printf '%s\n' look "no verbose" prompt quit y; } | run_game first
[ -f "$OPTIONS" ] || { echo "FAIL: no options file was made"; FAILED=1; }
grep -qx 'verbose = false' "$OPTIONS" || { echo "FAIL: 'no verbose' was not kept:"; cat "$OPTIONS"; FAILED=1; }
grep -qx 'prompt = "figures"' "$OPTIONS" || { echo "FAIL: 'prompt' was not kept"; FAILED=1; }
grep -qx 'more = true' "$OPTIONS" || { echo "FAIL: an untouched option changed"; FAILED=1; }
expect_answer first look 1 "< Visible >" "verbose is on at the first start"

# A bad line, and a line the player wrote in the file's own style.
printf 'colour = blue\nmore = sometimes\n' >>"$OPTIONS"
lines=$(wc -l <"$OPTIONS")
{ load_keys Demo demo; printf '%s\n' look quit n; } | run_game second 2>"$WORK/second.err"
grep -qF "options.toml line $((lines - 1)): no option is called colour; skipped" "$WORK/second.err" ||
    { echo "FAIL: the bad line was not named:"; cat "$WORK/second.err"; FAILED=1; }
grep -qF "options.toml line $lines: more is true or false; skipped" "$WORK/second.err" ||
    { echo "FAIL: the bad value was not named"; FAILED=1; }
expect second "Exiting...Save game?" "the game starts and plays beside a bad line"
# On the screen too, where stderr is hidden under the full screen.
expect second "options.toml line $((lines - 1)): no option is called colour; skipped" "the screen names the bad line"
grep -q '^<hp:[0-9]* gld:[0-9]*>look$' "$WORK/second" ||
    { echo "FAIL: the figures prompt did not come back after the next start"; FAILED=1; }
# The prompt is the figures one now: the answer to look runs up to the next prompt.
look_answer=$(awk '/^<hp:.*>look$/ { on = 1; next } /^<hp:/ { on = 0 } on' "$WORK/second")
grep -qF "Exits:" <<<"$look_answer" || { echo "FAIL: look did not answer in the second run"; FAILED=1; }
if grep -qF "< Visible >" <<<"$look_answer"; then
    echo "FAIL: verbose came back on after the next start"
    FAILED=1
fi

# A recording keeps the options it was played with: replayed beside other options (or
# none), it plays the same game.
sed -i '/^colour = /d; /^more = sometimes/d' "$OPTIONS"
{ load_keys Demo demo; printf '%s\n' look "yes verbose" look quit n; } |
    (cd "$WORK/game" && "$OSTREL" --headless --seed 5 --record "$WORK/r.keys") >"$WORK/recorded" 2>/dev/null
grep -qx 'options verbose = false; more = true; status_bars = true; prompt = "figures"' "$WORK/r.keys" ||
    { echo "FAIL: the recording does not keep the options:"; head -n 5 "$WORK/r.keys"; FAILED=1; }
rm -rf "$XDG_CONFIG_HOME"
(cd "$WORK/game" && OSTREL_REPLAY_PASSWORD=demo "$OSTREL" --replay "$WORK/r.keys" </dev/null) >"$WORK/replayed" 2>/dev/null
cmp -s <(sed 's/[0-9][0-9]:[0-9][0-9]:[0-9][0-9]//g' "$WORK/recorded") <(sed 's/[0-9][0-9]:[0-9][0-9]:[0-9][0-9]//g' "$WORK/replayed") ||
    { echo "FAIL: the replay beside other options played another game"; diff "$WORK/recorded" "$WORK/replayed" | head; FAILED=1; }
[ ! -e "$XDG_CONFIG_HOME" ] || { echo "FAIL: a replay made or changed the options file"; FAILED=1; }

# Something that is no file at the options file's name is named; the game plays with the
# defaults and writes nothing over it.
mkdir -p "$OPTIONS"
{ load_keys Demo demo; printf '%s\n' "no verbose" quit n; } | run_game dir 2>"$WORK/dir.err"
grep -qF "$OPTIONS: not a regular file; the options stay at their defaults" "$WORK/dir.err" ||
    { echo "FAIL: a directory at the options file's name was not named:"; cat "$WORK/dir.err"; FAILED=1; }
expect_answer dir "no verbose" 1 "verbose mode is now off" "the game plays beside it"
[ -d "$OPTIONS" ] && [ -z "$(ls -A "$OPTIONS")" ] || { echo "FAIL: the directory was written over"; FAILED=1; }
finish
