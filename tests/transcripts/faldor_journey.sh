# Demo and Faldor: Faldor is handed a helmet and a dagger and wears and wields them, keeps
# what he carries apart from Demo's own inventory, drops and takes things on his own, is
# sent away alone and called back in his room, strikes before Demo in a fight, and at
# the goodbye leaves everything he had behind for good.  Saved in the tavern, a reload
# finds him following again, still holding the dagger.
. "$(dirname "$0")/lib.inc" "$1" "$2"

# command | text its answer must hold
STEPS=(
    "s|Faldor follows you south..."
    "e|Faldor follows you east..."
    "buy helmet|The clerk hands you the helmet."
    "buy dagger|The clerk hands you the dagger."
    "faldor, wear helmet|Faldor says, 'But I'm not carrying that,Demo!'"
    "give helmet to faldor|'Thanks,Demo!'"
    "faldor, wear helmet|Faldor wears helmet."
    "give dagger to faldor|You give the dagger to Faldor."
    "faldor, wield dagger|Faldor wields dagger."
    "i|You have nothing on hand."
    "exa faldor|helmet(worn)"
    "faldor, remove helmet|Faldor removes helmet."
    "faldor, drop helmet|Faldor drops the helmet."
    "faldor, drop helmet|Faldor complains, 'But I'm not carrying that,Demo!'"
    "faldor, get helmet|Faldor takes the helmet."
    "faldor, give helmet demo|Faldor hands you the helmet."
    "i|helmet"
    "w|Faldor is here, wielding a dagger."
    "faldor, go north|Faldor leaves north."
    "w|You are walking along the western road"
    "e|You are standing on main street."
    "faldor, follow|Faldor isn't here."
    "n|faldor"
    "faldor, follow|Faldor is now following you."
    "s|Faldor follows you south..."
    "w|Faldor follows you west..."
    "kill hobgoblin|Faldor fights with the dagger"
    "e|Faldor follows you east..."
    "n|Faldor follows you north..."
    "save|Saving Demo..."
)
{
    load_keys Demo demo
    for step in "${STEPS[@]}"; do
        printf '%s\n' "${step%%|*}"
        # One key a round: Demo runs from the hobgoblin (too strong for a dagger) once the
        # first round has shown Faldor's weapon; the keys the escape leaves over make a
        # line of their own.
        case $step in "kill hobgoblin|"*) printf 'frrrrrrrrrrr\n' ;; esac
    done
    printf 'quit\ny\n'
} | run_game first

declare -A seen=()
for step in "${STEPS[@]}"; do
    cmd=${step%%|*}
    seen[$cmd]=$(( ${seen[$cmd]:-0} + 1 ))
    expect_answer first "$cmd" "${seen[$cmd]}" "${step#*|}" "first run"
done
if answer first i 1 | grep -q "helmet\|dagger"; then
    echo "FAIL (first run): Faldor's things are listed as Demo's"
    FAILED=1
fi
# In the fight Faldor's attack comes before Demo's.
fight=$(answer first "kill hobgoblin" 1)
faldor_at=$(printf '%s\n' "$fight" | grep -n -m1 "^Faldor attacks:" | cut -d: -f1)
player_at=$(printf '%s\n' "$fight" | grep -n -m1 "^You attack:" | cut -d: -f1)
if [ -z "$faldor_at" ] || [ -z "$player_at" ] || [ "$faldor_at" -ge "$player_at" ]; then
    echo "FAIL (first run): Faldor's blows do not come before Demo's:"
    printf '%s\n' "$fight" | sed 's/^/    /'
    FAILED=1
fi

# Reload: Faldor follows again with his dagger; at the goodbye he dies for good, leaving
# it in the tavern, and no one answers to his name after.
{
    load_keys Demo demo
    printf '%s\n' s n "goodbye, faldor" "faldor, follow" s
    printf 'quit\nn\n'
} | run_game second
expect_answer second s 1 "Faldor is here, wielding a dagger." "Faldor follows after the reload"
expect_answer second "goodbye, faldor" 1 "Faldor falls on his sword! He dies!" "the goodbye"
expect_answer second "goodbye, faldor" 1 "He drops dagger." "he leaves the dagger"
expect_answer second "faldor, follow" 1 "Faldor isn't here." "he is gone"
if answer second s 2 | grep -q "Faldor"; then
    echo "FAIL (second run): Faldor follows after the goodbye"
    FAILED=1
fi
finish
