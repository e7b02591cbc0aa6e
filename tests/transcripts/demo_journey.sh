# Demo walks the village and the road south of the tavern, carries the pole from the lake
# to the wharves, takes the oak staff from the stableyard, saves in the tavern and quits;
# a second run loads Demo again and finds both where they were left.
. "$(dirname "$0")/lib.inc" "$1" "$2"
# Running from Mordimar succeeds on half the draws: this seed's first try gets away.
SEED=${SEED:-4}

# command | text its answer must hold (the room it leads to, or the reply)
STEPS=(
    "s|You are standing on main street."
    "e|You are standing in the village shop."
    "w|You are standing on main street."
    "w|You are walking along the western road"
    "n|You are standing in a large stableyard."
    "get staff|oak staff:Ok."
    "s|You are walking along the western road"
    "w|You have reached a small Fjord west of"
    "e|You are walking along the western road"
    "e|You are standing on main street."
    "s|You are standing on the main path"
    "w|You are standing inside a large guild"
    "e|You are standing on the main path"
    "e|You are standing inside a small"
    "n|You are standing inside a small keep."
    "s|You are standing inside a small"
    "w|You are standing on the main path"
    "s|You stand in the city proper, overlook-"
    "w|You have reached a small lake near the"
    "get pole|pole:Ok."
    "e|You stand in the city proper, overlook-"
    "s|You are walking in the town of Bergen,"
    "drop pole|pole:dropped"
    "s|You are walking down Ostrel Road. Built"
    "s|You are walking down a dimly lit path."
    "s|Mordimar stops you."
    "n|You are walking down Ostrel Road. Built"
    "n|You are walking in the town of Bergen,"
    "n|You stand in the city proper, overlook-"
    "n|You are standing on the main path"
    "n|You are standing on main street."
    "save|The spells of Mordimar prevent saving outside the tavern."
    "n|You are standing in a tavern with creaky wooden floors."
    "i|oak staff"
    "save|Saving Demo..."
)

{
    load_keys Demo demo
    for step in "${STEPS[@]}"; do
        printf '%s\n' "${step%%|*}"
        # Mordimar's challenge starts a fight: one key runs away.
        case $step in *"Mordimar stops you."*) printf 'r' ;; esac
    done
    printf 'quit\ny\n'
} | run_game first

declare -A seen=()
for step in "${STEPS[@]}"; do
    cmd=${step%%|*}
    seen[$cmd]=$(( ${seen[$cmd]:-0} + 1 ))
    expect_answer first "$cmd" "${seen[$cmd]}" "${step#*|}" "first run"
done
expect first "You escape with ease..." "running away from Mordimar"
expect_answer first quit 1 "Thanks for playing 'Ostrel Road'!" "quitting after the save"
refuse first "was not understood" "every command of the walk is a game command"
if cmp -s "$GAMEDIR/Demo.sav" "$WORK/game/Demo.sav"; then
    echo "FAIL (first run): Demo.sav unchanged after the save"
    FAILED=1
fi

# Reload: the staff is still carried, the pole lies on the wharves and not at the lake.
{
    load_keys Demo demo
    printf '%s\n' i s s s w e s look
} | run_game second
expect second "You are standing in a tavern with creaky wooden floors." "back in the tavern"
expect_answer second i 1 "oak staff" "the staff is carried after the reload"
expect_answer second w 1 "You have reached a small lake near the" "the lake"
if answer second w 1 | grep -qx "pole"; then
    echo "FAIL (second run): the pole is still at the lake"
    FAILED=1
fi
expect_answer second look 1 "pole" "the pole lies on the wharves"
expect_answer second look 1 "You are walking in the town of Bergen," "the wharves"

finish
