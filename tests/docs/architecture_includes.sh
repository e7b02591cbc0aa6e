#!/usr/bin/env bash
# docs/ARCHITECTURE.md's table of folders says what each folder of src/ may include.  This
# compares the table with the code's own #include lines, both ways: an include the table
# does not allow is a new arrow nobody decided on, and an arrow the code no longer has is a
# false statement to whoever reads the table.
set -uo pipefail
root=${1:-$(dirname "$0")/../..}
doc=$root/docs/ARCHITECTURE.md
failed=0

# The table's rows: | `src/DIR/` | job | `a` `b` ... (or "nothing", or "every folder") |
rows=$(grep -E '^\| `src/[a-z_]+/` \|' "$doc")
if [ -z "$rows" ]; then
    echo "FAIL: no table of folders in $doc"
    exit 1
fi
folders=$(ls -d "$root"/src/*/ | xargs -n1 basename | sort)
documented=$(printf '%s\n' "$rows" | sed -E 's/^\| `src\/([a-z_]+)\/`.*/\1/' | sort)
if [ "$folders" != "$documented" ]; then
    echo "FAIL: the table's folders and src/'s differ (< src, > table):"
    diff <(printf '%s\n' "$folders") <(printf '%s\n' "$documented") | grep '^[<>]' | sed 's/^/    /'
    failed=1
fi

while IFS= read -r row; do
    dir=$(sed -E 's/^\| `src\/([a-z_]+)\/`.*/\1/' <<<"$row")
    [ -d "$root/src/$dir" ] || continue
    allowed_cell=$(awk -F'|' '{ print $(NF-1) }' <<<"$row")
    actual=$(grep -h '^#include "' "$root/src/$dir"/* | sed -E 's/^#include "([^/"]+)\/.*/\1/;t;d' |
        grep -vx "$dir" | sort -u)
    if grep -q 'every folder' <<<"$allowed_cell"; then
        allowed=$(printf '%s\n' "$folders" | grep -vx "$dir")
    else
        allowed=$(grep -o '`[a-z_]*`' <<<"$allowed_cell" | tr -d '`' | sort -u)
    fi
    for d in $actual; do
        if ! grep -qx "$d" <<<"$allowed"; then
            echo "FAIL: src/$dir includes $d/, which its row does not allow:"
            grep -Hn "^#include \"$d/" "$root/src/$dir"/* | sed "s|^$root/||; s/^/    /"
            failed=1
        fi
    done
    for d in $allowed; do
        if ! grep -qx "$d" <<<"$actual"; then
            echo "FAIL: the row of src/$dir lists $d, but nothing in src/$dir includes $d/"
            failed=1
        fi
    done
done <<<"$rows"

[ "$failed" = 0 ] && echo "docs/ARCHITECTURE.md's folders match the includes"
exit "$failed"
