# `cmake --install` into ~/.local puts the world data in ~/.local/share/ostrel, which is
# also where a player's own games would go.  The game plays beside the installation
# instead: a save and a second install around it leave the played character whole and
# the installation as installed.  The same when XDG_DATA_HOME names the installation's
# share directory, and when the player's directory is a link to the installation.
. "$(dirname "$0")/lib.inc" "$1" "$2"

BUILD=$(dirname "$GAMEDIR")
H=$WORK/home
mkdir -p "$H" "$WORK/elsewhere"
install_to() { cmake --install "$BUILD" --prefix "$1" >/dev/null; }
snapshot() { (cd "$1" && find . -type f -exec md5sum {} + | sort); }
play() {  # OUT-NAME PROGRAM [VAR=VALUE...], keys from stdin
    local out=$1 prog=$2
    shift 2
    (cd "$WORK/elsewhere" && env -u XDG_DATA_HOME -u XDG_STATE_HOME HOME="$H" "$@" "$prog" --headless --seed 3) \
        >"$WORK/$out" 2>"$WORK/$out.err"
}
# Demo takes the oak staff from the stableyard and saves in the tavern.
take_staff() {
    load_keys Demo demo
    printf '%s\n' s w n "get staff" s e n save quit y
}

install_to "$H/.local"
INSTALLED=$H/.local/share/ostrel
# A character an earlier version let the player make and save inside the installation.
cp "$INSTALLED/Demo.sav" "$INSTALLED/Wanda.sav"
snapshot "$INSTALLED" >"$WORK/installed.before"
take_staff | play first "$H/.local/bin/ostrel"
expect first "Saving Demo..." "Demo saves in the game installed into ~/.local"
snapshot "$INSTALLED" | diff -q "$WORK/installed.before" - >/dev/null ||
    { echo "FAIL: the game wrote into the installation"; FAILED=1; }
OWN=$H/.local/state/ostrel
[ -f "$OWN/Demo.sav" ] || { echo "FAIL: no game directory of the player's own beside the installation"; FAILED=1; }
grep -qF "your games are kept in $OWN" "$WORK/first.err" || { echo "FAIL: the first start did not say where the games are"; FAILED=1; }
grep -qF "cp $INSTALLED/Wanda.* $OWN/" "$WORK/first.err" ||
    { echo "FAIL: the first start did not name the character left in the installation"; FAILED=1; }
cp -r "$OWN" "$WORK/played" 2>/dev/null || mkdir -p "$WORK/played"

install_to "$H/.local"
for f in Demo.sav Demo.fal Demo.ini Demo.his locate.wpn tv.mrc; do
    cmp -s "$OWN/$f" "$WORK/played/$f" || { echo "FAIL: the second install changed the played $f"; FAILED=1; }
done
{ load_keys Demo demo; printf '%s\n' i quit n; } | play second "$H/.local/bin/ostrel"
expect_answer second i 1 "staff" "the saved staff is there after the second install"

# XDG_DATA_HOME naming the installation's share directory.
P=$WORK/prefix
install_to "$P"
snapshot "$P" >"$WORK/prefix.before"
take_staff | play xdg "$P/bin/ostrel" XDG_DATA_HOME="$P/share"
expect xdg "Saving Demo..." "Demo saves with XDG_DATA_HOME in the installation"
snapshot "$P" | diff -q "$WORK/prefix.before" - >/dev/null ||
    { echo "FAIL: with XDG_DATA_HOME=P/share the game wrote into the installation"; FAILED=1; }

# The player's directory a link to the installation.
H=$WORK/linked
mkdir -p "$H/.local/share"
ln -s "$P/share/ostrel" "$H/.local/share/ostrel"
take_staff | play link "$P/bin/ostrel"
expect link "Saving Demo..." "Demo saves with the player's directory a link to the installation"
snapshot "$P" | diff -q "$WORK/prefix.before" - >/dev/null ||
    { echo "FAIL: through a link the game wrote into the installation"; FAILED=1; }

# A HOME that is no absolute path is said as it is.
printf ' 2' | (cd "$WORK/elsewhere" && env -u XDG_DATA_HOME HOME=relative/home "$P/bin/ostrel" --headless) \
    >/dev/null 2>"$WORK/relative.err" || true
grep -qF "HOME (relative/home) is not an absolute path" "$WORK/relative.err" ||
    { echo "FAIL: a relative HOME was not said as such:"; sed 's/^/    /' "$WORK/relative.err"; FAILED=1; }

finish
