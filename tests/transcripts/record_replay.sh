# A game recorded with --record plays again with --replay to the same text, byte for byte,
# from a fresh copy of the game directory; the recording never holds the password, and a
# recording from another version still plays, with a warning.  --transcript keeps the
# same text as the screen stream.
. "$(dirname "$0")/lib.inc" "$1" "$2"

cp -r "$WORK/game" "$WORK/fresh"
# Escape at the name prompt first (back to the title), then Demo with an edited command
# line and the history.
{
    printf ' 1 xsy\033 xsyDemo\ndemo\nxxnx'
    printf 'lok\033[Do\n\033[A\ni\nquit\nn\n'
} >"$WORK/keys"
(cd "$WORK/game" && "$OSTREL" --headless --seed 11 --record "$WORK/r.keys" --transcript "$WORK/t.txt" \
    <"$WORK/keys") >"$WORK/first"

expect first ">look" "Left then o makes look"
[ "$(grep -c '^>look$' "$WORK/first")" = 2 ] || { echo "FAIL: Up did not recall look"; FAILED=1; }
grep -q '^seed 11$' "$WORK/r.keys" || { echo "FAIL: the seed is not recorded"; FAILED=1; }
grep -q '^version ' "$WORK/r.keys" || { echo "FAIL: the version is not recorded"; FAILED=1; }
if grep -qF demo "$WORK/r.keys"; then
    echo "FAIL: the password is in the recording"
    FAILED=1
fi
cmp -s "$WORK/first" "$WORK/t.txt" || { echo "FAIL: the transcript is not the text stream"; FAILED=1; }

replay() {  # RECORDING OUT-NAME
    rm -rf "$WORK/again" && cp -r "$WORK/fresh" "$WORK/again"
    (cd "$WORK/again" && OSTREL_REPLAY_PASSWORD=demo "$OSTREL" --replay "$1" --headless </dev/null) \
        >"$WORK/$2" 2>"$WORK/$2.err"
}
replay "$WORK/r.keys" replayed
cmp -s "$WORK/first" "$WORK/replayed" || {
    echo "FAIL: the replay differs from the recorded game"
    diff "$WORK/first" "$WORK/replayed" | head -20
    FAILED=1
}

sed 's/^version .*/version 0.01 (Jan 1, 1999)/' "$WORK/r.keys" >"$WORK/old.keys"
replay "$WORK/old.keys" old
grep -qF "recorded by version 0.01" "$WORK/old.err" || { echo "FAIL: no warning for another version"; FAILED=1; }
cmp -s "$WORK/first" "$WORK/old" || { echo "FAIL: a recording of another version did not play on"; FAILED=1; }

# Without the password the replay stops where it is asked for, and says why.
rm -rf "$WORK/again" && cp -r "$WORK/fresh" "$WORK/again"
(cd "$WORK/again" && env -u OSTREL_REPLAY_PASSWORD "$OSTREL" --replay "$WORK/r.keys" --headless </dev/null) \
    >"$WORK/nopw" 2>"$WORK/nopw.err" || { echo "FAIL: a replay without the password did not end cleanly"; FAILED=1; }
grep -qF "OSTREL_REPLAY_PASSWORD" "$WORK/nopw.err" || { echo "FAIL: no word on the missing password"; FAILED=1; }
if grep -qF "Loading..." "$WORK/nopw"; then
    echo "FAIL: the character loaded without its password"
    FAILED=1
fi

# Damaged recordings and unwritable files are refused before the game starts.
printf 'not a recording\n' >"$WORK/bad.keys"
if "$OSTREL" --dir "$WORK/again" --replay "$WORK/bad.keys" --headless >/dev/null 2>"$WORK/bad.err"; then
    echo "FAIL: a damaged recording was played"
    FAILED=1
fi
grep -qF "not a key recording" "$WORK/bad.err" || { echo "FAIL: no reason for refusing the recording"; FAILED=1; }
if "$OSTREL" --dir "$WORK/again" --headless --record "$WORK/no/such/dir/r.keys" </dev/null >/dev/null 2>&1; then
    echo "FAIL: an unwritable recording file was accepted"
    FAILED=1
fi

# A transcript is appended to, not replaced.
rm -rf "$WORK/again" && cp -r "$WORK/fresh" "$WORK/again"
(cd "$WORK/again" && "$OSTREL" --headless --seed 11 --transcript "$WORK/t.txt" <"$WORK/keys") >/dev/null
cat "$WORK/first" "$WORK/first" | cmp -s - "$WORK/t.txt" || { echo "FAIL: the transcript was not appended to"; FAILED=1; }
finish
