#!/usr/bin/env bash
# Builds the Debian package from the release build, installs it with dpkg, starts the
# installed game headless to its title screen (in a home of its own), and removes it.
# Needs root (dpkg -i); run by .ci/run.
set -euo pipefail
cd "$(dirname "$0")/../.."
cmake --preset release >/dev/null
cmake --build --preset release --target all >/dev/null
log=$(cd build/release && rm -f ostrel_*.deb && cpack -G DEB 2>&1) || { echo "$log" >&2; exit 1; }
deb=$(ls build/release/ostrel_*.deb)
if dpkg-query -W -f='${Status}' ostrel 2>/dev/null | grep -q "install ok installed"; then
    echo "package_check: an ostrel package is installed already; not touching it" >&2
    exit 1
fi
home=$(mktemp -d)
removed=0
remove() {
    [ "$removed" = 1 ] && return
    removed=1
    dpkg -r ostrel >/dev/null
    rm -rf "$home"
}
trap remove EXIT
dpkg -i "$deb" >/dev/null
for f in /usr/bin/ostrel /usr/share/ostrel/MANIFEST /usr/share/ostrel/Demo.sav /usr/share/man/man6/ostrel.6 \
         /usr/share/applications/ostrel.desktop; do
    [ -f "$f" ] || { echo "package_check: $f is not installed" >&2; exit 1; }
done
title=$(cd "$home" && env -u XDG_DATA_HOME -u XDG_CONFIG_HOME HOME="$home" /usr/bin/ostrel --headless </dev/null)
grep -q "PRESS ANY KEY TO BEGIN!" <<<"$title" || { echo "package_check: the installed game showed no title" >&2; exit 1; }
[ -f "$home/.local/share/ostrel/thor.dat" ] || { echo "package_check: no game directory for the player" >&2; exit 1; }
man -l /usr/share/man/man6/ostrel.6 >/dev/null 2>&1 || MANWIDTH=80 groff -man -Tutf8 -z /usr/share/man/man6/ostrel.6
remove
if [ -e /usr/bin/ostrel ] || [ -e /usr/share/ostrel ]; then
    echo "package_check: dpkg -r left files behind" >&2
    exit 1
fi
echo "package_check: $(basename "$deb") installs, starts to its title and removes"
