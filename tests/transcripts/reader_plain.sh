# A reader at --plain: the option that goes straight to the load, the status bars' figures
# on demand ("bars"), and the grey command words of the help page said in words.  Without
# the option the start is the whole title sequence, as ever.
. "$(dirname "$0")/lib.inc" "$1" "$2"
plain() {  # OUT-NAME, keys from stdin
    (cd "$WORK/game" && "$OSTREL" --plain --no-wait --seed 3) >"$WORK/$1" 2>"$WORK/$1.err"
}
mkdir -p "$XDG_CONFIG_HOME/ostrel"
printf 'reader_straight_to_load = true\n' >"$XDG_CONFIG_HOME/ostrel/options.toml"
{ printf 'Demo\ndemo\nxxnx\n'; printf '%s\n' bars help x x x quit n; } | plain straight
head -n 4 "$WORK/straight" | grep -qF "Straight to the load, as your options file asks." ||
    { echo "FAIL: the start did not go straight to the load:"; head -n 5 "$WORK/straight"; FAILED=1; }
refuse straight "Press SPACEBAR" "the title sequence was left out"
expect straight "Enter saved character's name: Demo" "the name is asked at once"
expect_answer straight bars 1 "Name: Demo Level:1 HP:250 EXP:0" "bars says the figures"
if answer straight bars 1 | grep -qF "Act:"; then echo "FAIL: bars says the line typed"; FAILED=1; fi
expect_answer straight help 1 "[For a reader: in gray are n, s, e, w, u, d, l, i, ?, appraise, wield, unwield," \
    "the grey words are said"
expect_answer straight help 1 "[The next line is in gray:]" "the grey sample line is marked"
expect straight "Exiting...Save game?" "the game plays on"

# The option off: the title sequence, and the help page without the reader's lines.
printf 'reader_straight_to_load = false\nreader_marks_grey = false\n' >"$XDG_CONFIG_HOME/ostrel/options.toml"
{ load_keys Demo demo; printf '%s\n' help x x x quit n; } | plain sequence
expect sequence "Press SPACEBAR to continue, 'Q' Quits..." "the default start is the title sequence"
refuse sequence "[For a reader:" "the grey words are said only when asked for"
finish
