#!/usr/bin/env bash
# Adds the demo character to a game directory: name "Demo", password "demo".
#   tools/make_demo_character.sh OSTREL_BINARY GAME_DIRECTORY
# The game directory must already hold the world files.  A directory that has a Demo
# character keeps it: the demo's progress is never overwritten.  Without its saved game,
# the rest of a Demo character (a build directory cleaned by hand) is made anew.
set -euo pipefail
ostrel=${1:?usage: make_demo_character.sh OSTREL_BINARY GAME_DIRECTORY}
dir=${2:?usage: make_demo_character.sh OSTREL_BINARY GAME_DIRECTORY}
if [ -e "$dir/Demo.sav" ]; then
    exit 0
fi
rm -f -- "$dir"/Demo "$dir"/Demo.fal "$dir"/Demo.fhp "$dir"/Demo.ini "$dir"/Demo.his "$dir"/Demo.log
printf 'demo\ndemo\n' | "$ostrel" --new-character Demo --class Adventurer --gender Unknown --dir "$dir" --headless >/dev/null
