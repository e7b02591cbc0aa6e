# A fresh character finds what the village offers a beginner within a few steps of the
# tavern: the shop, a weak creature, the jerkin to wear, the pole to wield and the
# forceboots; it saves in the tavern, and the reload and the monsters' revival leave
# everything it carried, with the small armour class the boots and jerkin give.
. "$(dirname "$0")/lib.inc" "$1" "$2"

printf 'oak-9\noak-9\n' | "$OSTREL" --new-character Tam --dir "$WORK/game" --headless >"$WORK/made"
grep -qF "Character Tam made" "$WORK/made" || { echo "FAIL: Tam not made"; cat "$WORK/made"; exit 1; }

# command | text its answer must hold
STEPS=(
    "s|You are standing on main street."
    "e|You are standing in the village shop."
    "w|You are standing on main street."
    "w|goblin"
    "n|rat"
    "get jerkin|jerkin:Ok."
    "wear jerkin|Armor class: 1"
    "exa rat|stable rat"
    "s|You are walking along the western road"
    "e|You are standing on main street."
    "s|You are standing on the main path"
    "e|forceboots"
    "get forceboots|forceboots:Ok."
    "wear forceboots|Armor class: 3"
    "w|You are standing on the main path"
    "s|You stand in the city proper"
    "w|pole"
    "get pole|pole:Ok."
    "wield pole|You wield pole."
    "e|You stand in the city proper"
    "s|A rusted bolt lies on the ground."
    "exa bolt|rusted bolt"
    "n|You stand in the city proper"
    "n|You are standing on the main path"
    "n|You are standing on main street."
    "n|You are standing in a tavern"
    "save|Saving Tam..."
)
{
    load_keys Tam oak-9
    for step in "${STEPS[@]}"; do printf '%s\n' "${step%%|*}"; done
    printf 'quit\ny\n'
} | run_game first

declare -A seen=()
for step in "${STEPS[@]}"; do
    cmd=${step%%|*}
    seen[$cmd]=$(( ${seen[$cmd]:-0} + 1 ))
    expect_answer first "$cmd" "${seen[$cmd]}" "${step#*|}" "first run"
done

{
    load_keys Tam oak-9
    printf '%s\n' i revive i
} | run_game second
expect_answer second revive 1 "Ok." "the monsters revived"
for n in 1 2; do
    for thing in "jerkin (worn)" "forceboots (worn)" "pole (wielded)"; do
        expect_answer second i "$n" "$thing" "carried after the reload (i #$n)"
    done
    expect_answer second i "$n" "Your armor is protecting 15% of your body." "a small armour class (i #$n)"
done

# Every load gives objects 7..218 the powers of weap.dat: Faldor (156) keeps his 3.
[ "$(sed -n 151p "$WORK/game/weap.dat" | tr -d '\r ')" = 3 ] || { echo "FAIL: weap.dat gives Faldor no power 3"; FAILED=1; }

finish
