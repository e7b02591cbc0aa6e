# The game as `cmake --install` lays it out: the program in P/bin, the world data in
# P/share/ostrel.  Started outside a game directory it plays in the player's own directory
# (XDG_DATA_HOME/ostrel, else ~/.local/share/ostrel), made from the installed world on the
# first start.  A later start brings changed world data over and keeps the player's save
# and scores.  Nothing is ever written under P.
. "$(dirname "$0")/lib.inc" "$1" "$2"

P=$WORK/prefix
H=$WORK/home
mkdir -p "$P/bin" "$P/share" "$H" "$WORK/elsewhere"
cp "$OSTREL" "$P/bin/ostrel"
cp -r "$GAMEDIR" "$P/share/ostrel"
snapshot() { (cd "$P" && find . -type f -exec md5sum {} + | sort); }
snapshot >"$WORK/prefix.before"

installed() {  # OUT-NAME, keys from stdin
    (cd "$WORK/elsewhere" && env -u XDG_DATA_HOME HOME="$H" "$P/bin/ostrel" --headless --seed 3) >"$WORK/$1"
}

{ load_keys Demo demo; printf '%s\n' save quit y; } | installed first
USER_DIR=$H/.local/share/ostrel
expect first "Saving Demo..." "Demo loads and saves in the installed game"
[ -f "$USER_DIR/thor.dat" ] || { echo "FAIL: the player's game directory was not made"; FAILED=1; }
if cmp -s "$USER_DIR/Demo.sav" "$P/share/ostrel/Demo.sav"; then
    echo "FAIL: the save did not land in the player's game directory"
    FAILED=1
fi
snapshot | diff -q "$WORK/prefix.before" - >/dev/null || { echo "FAIL: the first run wrote under the prefix"; FAILED=1; }
[ -z "$(ls -A "$WORK/elsewhere")" ] || { echo "FAIL: the run wrote into the current directory"; FAILED=1; }

# A new version of the world: a file the game only reads changes, and so do the scores
# the installation starts with.
cp "$USER_DIR/Demo.sav" "$WORK/saved"
cp "$USER_DIR/hiscore.dat" "$WORK/hiscore"
printf 'A new tag line\r\n' >>"$P/share/ostrel/tag.dat"
printf 'Nobody\r\n 1 \r\n 1 \r\n' >"$P/share/ostrel/hiscore.dat"
snapshot >"$WORK/prefix.before"
printf ' 2' | installed second
cmp -s "$USER_DIR/tag.dat" "$P/share/ostrel/tag.dat" || { echo "FAIL: changed world data was not brought over"; FAILED=1; }
cmp -s "$USER_DIR/hiscore.dat" "$WORK/hiscore" || { echo "FAIL: the player's scores were replaced"; FAILED=1; }
cmp -s "$USER_DIR/Demo.sav" "$WORK/saved" || { echo "FAIL: the player's save was touched"; FAILED=1; }
snapshot | diff -q "$WORK/prefix.before" - >/dev/null || { echo "FAIL: the second run wrote under the prefix"; FAILED=1; }

# XDG_DATA_HOME, when set, is where the player's directory goes.
printf ' 2' | (cd "$WORK/elsewhere" && XDG_DATA_HOME="$WORK/xdg" HOME="$H" "$P/bin/ostrel" --headless) >/dev/null
[ -f "$WORK/xdg/ostrel/thor.dat" ] || { echo "FAIL: XDG_DATA_HOME was not used"; FAILED=1; }

finish
