# Demo tries the tavern's scripts, the numbered-room lines (before any parsed line, which
# the Caps Lock guard would hold against a digit), "room" and "revive", then walks
# to the guild of the continent and asks for a bodyguard there.
. "$(dirname "$0")/lib.inc" "$1" "$2"

{
    load_keys Demo demo
    printf '%s\n' "examine tavern" room 5 "5 #Quest" revive "EXAMINE TAVERN" s s w bodyguard room "enter fireplace" room
    printf 'quit\nn\n'
} | run_game first

expect_answer first "examine tavern" 1 "The tavern is old and well loved." "text 1 in the tavern"
if answer first "EXAMINE TAVERN" 1 | grep -qF "The tavern is old and well loved."; then
    echo "FAIL: the upper-case line ran the tavern's script"
    FAILED=1
fi
expect_answer first room 1 "You are in room: 2201" "room in the tavern"
expect_answer first 5 1 "You are in a chandler's back room" "room 5's description"
expect_answer first revive 1 "Ok." "revive"
expect_answer first "5 #Quest" 1 "Mordimar has de-activated this feature." "the quest form"
expect_answer first room 2 "You are in room: 2210" "the player stayed in the tavern until he walked"
expect_answer first bodyguard 1 "Mordimar has restricted bodyguard use here." "bodyguards in the guild"
expect_answer first "enter fireplace" 1 "it's a trick of Mordimar!" "the fireplace"
expect_answer first room 3 "You are in room: 10" "the fireplace leads to room 10"

finish
