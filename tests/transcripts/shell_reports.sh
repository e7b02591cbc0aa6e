# What the program says from the shell without starting a game: --version names the
# build's commit, --paths the files it uses, --scores the hero list and the high score.
. "$(dirname "$0")/lib.inc" "$1" "$2"
SRC=$(cd "$(dirname "$0")/../.." && pwd)

version=$("$OSTREL" --version)
if commit=$(git -C "$SRC" rev-parse --short=12 HEAD 2>/dev/null); then
    grep -qF "build $commit" <<<"$version" || { echo "FAIL: --version does not name $commit: $version"; FAILED=1; }
else
    grep -qE 'build [0-9a-f]+|build unknown' <<<"$version" || { echo "FAIL: --version names no build: $version"; FAILED=1; }
fi

paths=$(cd "$WORK" && "$OSTREL" --paths --dir game)
for line in "game directory: $WORK/game" "options file:   $XDG_CONFIG_HOME/ostrel/options.toml" \
            "lock file:      $WORK/game/ostrel.lck" "save journal:   $WORK/game/ostrel.jnl"; do
    grep -qxF "$line" <<<"$paths" || { echo "FAIL: --paths lacks '$line'; it said:"; echo "$paths"; FAILED=1; }
done
[ ! -e "$XDG_CONFIG_HOME" ] || { echo "FAIL: --paths made the options file"; FAILED=1; }
# Without HOME and XDG_CONFIG_HOME there is no options file to name.
env -u HOME -u XDG_CONFIG_HOME "$OSTREL" --paths --dir "$WORK/game" | grep -qF "options file:   none" ||
    { echo "FAIL: --paths without a home named an options file"; FAILED=1; }

# A quit with a save records Demo's score; --scores then shows it beside the hero list.
before=$(cd "$WORK/game" && md5sum ./* | sort)
"$OSTREL" --scores --dir "$WORK/game" >"$WORK/scores.before"
[ "$(cd "$WORK/game" && md5sum ./* | sort)" = "$before" ] || { echo "FAIL: --scores wrote in the game directory"; FAILED=1; }
{ load_keys Demo demo; printf '%s\n' quit y; } | run_game quit
(cd "$WORK/game" && "$OSTREL" --scores) >"$WORK/scores"
expect scores "Hero list ($WORK/game):" "--scores names the game directory"
expect scores "Last to quit with a save: Demo," "--scores shows who quit last"
expect scores "High score: " "--scores shows the high score"
grep -qE '^  1 +[A-Za-z]+ +[0-9]+ +[0-9]+ +[0-9]+ +[0-9]+$' "$WORK/scores" ||
    { echo "FAIL: --scores shows no hero row:"; cat "$WORK/scores"; FAILED=1; }
# A damaged high-score file is named; the list still shows.
printf 'Somebody\r\n lots \r\n' >"$WORK/game/hiscore.dat"
"$OSTREL" --scores --dir "$WORK/game" >"$WORK/damaged"
expect damaged "hiscore.dat" "a damaged high score is named"
expect damaged "Pos  Character" "the hero list shows beside a damaged high score"
finish
