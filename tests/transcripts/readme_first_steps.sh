# Types the README's "First steps" from the tavern, in the README's order, and checks that
# each command does what the README says.  The commands are read from the README itself:
# a step added there without its answer here fails, so the two stay true together.
. "$(dirname "$0")/lib.inc" "$1" "$2"
README="$(dirname "$0")/../../README.md"

# command | text its answer must hold (what the README promises)
STEPS=(
    "look|You are standing in a tavern with creaky wooden floors."
    "i|"
    "s|You are standing on main street."
    "e|You are standing in the village shop."
    "list|total items in the shop"
    "w|You are standing on main street."
    "w|You are walking along the western road"
    "n|You are standing in a large stableyard."
    "get staff|oak staff:Ok."
    "examine staff|A stout oak staff"
    "drop staff|dropped"
    "s|You are walking along the western road"
    "e|You are standing on main street."
    "n|You are standing in a tavern with creaky wooden floors."
    "help|Use these commands:"
    "hint|Thornvale PC: Help Box"
    "score|You have the following attributes:"
    "save|Mordimar's spell has worn off..."
    "quit|Exiting...Save game?"
)

# The commands of steps 3 and 4 as the README writes them, in order.
readme_commands=$(awk '/^## First steps/ { on = 1; next } /^## / { on = 0 } on' "$README" |
    awk '/^3\. / { on = 1 } on && /^$/ { exit } on' | grep -o '`[^`]*`' | tr -d '`')
table_commands=$(for step in "${STEPS[@]}"; do printf '%s\n' "${step%%|*}"; done)
if [ "$readme_commands" != "$table_commands" ]; then
    echo "FAIL: the README's first steps and this test's table differ:"
    diff <(printf '%s\n' "$readme_commands") <(printf '%s\n' "$table_commands") | sed 's/^/    /'
    FAILED=1
fi

{
    load_keys Demo demo
    for step in "${STEPS[@]}"; do
        cmd=${step%%|*}
        printf '%s\n' "$cmd"
        case $cmd in
            list) printf 'x' ;;     # the shop's list waits for a key
            help) printf 'xxxx' ;;  # three pages and the last screen
            quit) printf 'n' ;;
        esac
    done
} | run_game first

declare -A seen=()
for step in "${STEPS[@]}"; do
    cmd=${step%%|*}
    want=${step#*|}
    seen[$cmd]=$(( ${seen[$cmd]:-0} + 1 ))
    [ -n "$want" ] && expect_answer first "$cmd" "${seen[$cmd]}" "$want" "README first steps"
done
# Nothing the README asks for is refused.
for refusal in "You can't go that way!" "That isn't here." "That cannot be wielded." \
    "You aren't carrying that!" "Pardon me? Come again?" "The command phrase:"; do
    refuse first "$refusal" "a README step refused"
done
finish
