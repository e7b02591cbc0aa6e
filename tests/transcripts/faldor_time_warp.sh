# Faldor lost in the time warp of room 898's house, and the game saved while he is there:
# no file keeps that he is lost, so the next load brings him back to follow, and "faldor,
# follow" finds him.
. "$(dirname "$0")/lib.inc" "$1" "$2"

# Demo last saved before the crooked house, at level 5 with gold to teleport back there.
# A plain saved game (its second line " 0 ") is read as it stands.
(cd "$WORK/game" && perl -pe 'if ($. <= 310) {
        s/([^\r\n])/chr(ord($1) - 7)/ge;
        $_ = " 5 \r\n" if $. == 5;
        $_ = " 5000 \r\n" if $. == 14;
        $_ = " 898 \r\n" if $. == 19;
    }' Demo.sav >Demo.plain && mv Demo.plain Demo.sav)

{
    load_keys Demo demo
    printf '%s\n' teleport "faldor, enter house" save quit y
} | run_game warp
expect_answer warp teleport 1 "Faldor is here" "Faldor comes to the crooked house"
expect_answer warp "faldor, enter house" 1 "He gets sucked into a time warp!" "Faldor is lost in the time warp"
expect_answer warp save 1 "Done." "the game saves at the crooked house"

{
    load_keys Demo demo
    printf '%s\n' teleport "faldor, follow" quit n
} | run_game back
expect_answer back teleport 1 "Faldor is here" "after the load Faldor follows again"
refuse back "Faldor isn't here." "Faldor is lost for good"

finish
