# Demo shops in the village shop (lists the stock, buys a dagger by its number and a
# lantern by name, sells the dagger back) and orders a drink in the tavern.
. "$(dirname "$0")/lib.inc" "$1" "$2"

{
    load_keys Demo demo
    printf 's\ne\nlist\n '          # a key for the list's pause
    printf 'buy 5\ni\nbuy lantern\nsell dagger\nlist\n '
    printf 'w\nn\nlist\n1score\nquit\nn\n'
} | run_game shop

# The thief may rob the purse on the way: the gold he took up to the answer to the N-th CMD.
stolen() {  # OUT-NAME CMD N
    played "$1" | awk -v cmd=">$2" -v n="$3" '
        $0 == cmd { seen++; on = (seen == n); next }
        on && /^>/ { exit }
        /^Thief steals/ { sum += $3 }
        END { print sum + 0 }'
}

expect_answer shop list 1 "( 5 )    dagger" "the stock lists the dagger"
expect_answer shop list 1 "Gold: $((6000 - $(stolen shop list 1)))" "the list shows the purse"
expect_answer shop "buy 5" 1 "You hand the clerk 80 gold pieces." "buying by number"
expect_answer shop i 1 "dagger" "the dagger is carried"
expect_answer shop "buy lantern" 1 "You hand the clerk 200 gold pieces." "buying by name"
expect_answer shop "sell dagger" 1 "The clerk hands you 40 gold pieces." "selling"
expect_answer shop list 2 "Gold: $((5760 - $(stolen shop list 2)))" "80 and 200 paid, 40 back"
expect_answer shop list 3 "(1) Gin and Tonic   (+20 hp,+ 5 mp)          25" "the bartender's menu"
expect_answer shop list 3 "You purchase a Gin and Tonic." "a drink"
expect_answer shop score 1 "Gold: $((5735 - $(stolen shop score 1)))" "the drink cost 25"
finish
