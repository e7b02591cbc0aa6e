# Two windows on Demo in one game directory.  With the lock file in order the second is
# refused by name; with something else at its name (a directory, a link, a FIFO, a file
# the player cannot write, one of another user) the game never plays unlocked: it says
# why and what to do, and no window loads Demo beside another.
. "$(dirname "$0")/lib.inc" "$1" "$2"

# Root opens any file, so the windows play as an ordinary user when the test runs as root.
PLAYER=""
if [ "$(id -u)" = 0 ]; then
    PLAYER="setpriv --reuid=65534 --regid=65534 --clear-groups --"
    chmod 755 "$WORK"
fi

# A window that stopped at once leaves nobody to read the keys of the first.
trap '' PIPE

window() {  # DIR OUT-NAME, keys from stdin
    (cd "$1" && $PLAYER "$OSTREL" --headless --seed 3) >"$WORK/$2" 2>"$WORK/$2.err"
}

two_windows() {  # CASE SETUP-COMMAND
    local d=$WORK/$1
    cp -r "$GAMEDIR/." "$d"
    rm -f "$d/ostrel.lck"
    [ -z "$PLAYER" ] || chown -R 65534:65534 "$d"
    (cd "$d" && eval "$2")
    cp "$d/Demo.sav" "$WORK/$1.sav"
    mkfifo "$WORK/$1.keys"
    window "$d" "$1.one" <"$WORK/$1.keys" &
    local one=$!
    exec 3>"$WORK/$1.keys"
    load_keys Demo demo 2>/dev/null >&3 || true
    # The first window is at its prompt, or has stopped.
    local n=0
    while ! grep -q '^>' "$WORK/$1.one" && kill -0 "$one" 2>/dev/null && [ $n -lt 600 ]; do
        sleep 0.1
        n=$((n + 1))
    done
    { load_keys Demo demo; printf '%s\n' save; } | window "$d" "$1.two" || true
    printf "%s\n" save 2>/dev/null >&3 || true
    exec 3>&-
    wait "$one" || true
    local loaded=0
    for w in one two; do grep -qF "Welcome back!" "$WORK/$1.$w" && loaded=$((loaded + 1)); done
    if [ $loaded -gt 1 ]; then
        echo "FAIL ($1): both windows loaded Demo"
        FAILED=1
    fi
}

two_windows fine ":"
expect fine.two "Demo is being played in another window." "a second window is refused by name"

# Each damage, and words the refusal must hold.
check_refused() {  # CASE WORDS...
    local c=$1
    shift
    if grep -qF "Welcome back!" "$WORK/$c.one"; then
        echo "FAIL ($c): the game played without its lock"
        FAILED=1
    fi
    for words in "$@"; do
        grep -qF -- "$words" "$WORK/$c.one.err" || {
            echo "FAIL ($c): '$words' not in what the refusal said:"
            sed 's/^/    /' "$WORK/$c.one.err"
            FAILED=1
        }
    done
    cmp -s "$WORK/$c.sav" "$WORK/$c/Demo.sav" || { echo "FAIL ($c): Demo.sav was written"; FAILED=1; }
}

two_windows directory "mkdir ostrel.lck"
check_refused directory "ostrel.lck is a directory" "rm -r $WORK/directory/ostrel.lck"
two_windows link "ln -s ../link-target ostrel.lck"
check_refused link "ostrel.lck is a symbolic link" "Remove it while no game runs there"
two_windows fifo "mkfifo ostrel.lck"
check_refused fifo "ostrel.lck is a FIFO"
two_windows readonly "$PLAYER touch ostrel.lck && chmod 444 ostrel.lck"
check_refused readonly "ostrel.lck is read-only" "chmod u+w"
if [ -n "$PLAYER" ]; then
    two_windows other "touch ostrel.lck && chown 0:0 ostrel.lck && chmod 644 ostrel.lck"
    check_refused other "ostrel.lck belongs to another user" "chmod a+w"
fi

# A lock file the game makes serves every player of a shared directory.
if [ -n "$PLAYER" ]; then
    [ "$(stat -c %a "$WORK/fine/ostrel.lck")" = 666 ] || { echo "FAIL: the lock file was not made for every player"; FAILED=1; }
fi

# A directory nothing can be written to keeps no save to protect, so no lock is needed;
# the game stops at its first write naming the directory, not the file it tried first.
cp -r "$GAMEDIR/." "$WORK/readonly-dir"
rm -f "$WORK/readonly-dir/ostrel.lck"
chmod 555 "$WORK/readonly-dir"
{ load_keys Demo demo; printf '%s\n' look save; } | window "$WORK/readonly-dir" ro || true
grep -qF "$WORK/readonly-dir: the game directory cannot be written to" "$WORK/ro.err" ||
    { echo "FAIL: a read-only game directory is not named as such:"; sed 's/^/    /' "$WORK/ro.err"; FAILED=1; }
if grep -qF "ostrel.lck" "$WORK/ro.err"; then
    echo "FAIL: a read-only game directory was refused for its lock"
    FAILED=1
fi

finish
