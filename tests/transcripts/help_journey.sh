# Demo asks for help in every way the game offers: the command summary to its last page,
# the help document (left with Escape), the room hint, Faldor's orders, the changes and
# the scores, the aliases and the guild page; then chooses colours, saves, quits with a save
# and loads again.
. "$(dirname "$0")/lib.inc" "$1" "$2"

{
    load_keys Demo demo
    printf 'help\n'; printf 'xxxx'            # page 1, 2, 3 and the last page
    printf 'help me\n'; printf 'x\033'       # "Press any key", then Escape at the first pause
    printf 'hint\nfhelp\nversion\nhiscore\n'
    printf 'alias\nalias how\n'
    printf 'guild help\n\n'                 # Enter at the guild page goes back to the game
    printf 'colors\n'; printf '3y5y'
    printf 'quit\ny\n'
} | run_game first

expect_answer first help 1 "PRESS ANY KEY (Page: 1/3)" "help shows the first page"
expect_answer first help 1 "COMMANDS  (page 2)" "help pages on"
expect_answer first help 1 "You are standing in a tavern" "help ends in the room"
expect_answer first "help me" 1 "Help File" "help me shows the document"
expect_answer first "help me" 1 "<More, ESC quits>" "help me pauses"
expect_answer first "help me" 1 "Aborted." "Escape leaves the document"
expect_answer first hint 1 "[Thornvale PC: Help Box]" "the tavern has a hint"
expect_answer first fhelp 1 "faldor, follow" "Faldor's orders"
expect_answer first version 1 "classes: 6 types!" "the version notes"
expect_answer first hiscore 1 "The last known stats:" "the score files"
expect_answer first colors 1 "Is this text color OK? <y/n>: Yes" "colours chosen"
expect_answer first alias 1 "All alias commands are posted in the village church." "where the aliases are"
expect_answer first "alias how" 1 "You are not in the village church!" "the alias list is in the church"
expect_answer first "guild help" 1 "THE GUILD OF SKILLS" "the guild page"
expect_answer first "guild help" 1 "You are standing in a tavern" "Enter at the guild page returns to the room"
refuse first "Pardon me? Come again?" "every help command is understood"
if [ -e "$WORK/game/tv2.tmp" ]; then
    echo "FAIL: tv2.tmp left behind"
    FAILED=1
fi
expect first "Have a nice day!" "quitting with a save writes the score files"
if ! grep -q "Demo" "$WORK/game/score.dat"; then
    echo "FAIL: score.dat does not name Demo"
    FAILED=1
fi

{
    load_keys Demo demo
    printf 'hiscore\n'
} | run_game second
expect_answer second hiscore 1 "Demo" "the last known stats name Demo after the reload"

finish
