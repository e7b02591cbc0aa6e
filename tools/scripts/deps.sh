# Sourced by ./play and ./run-tests: makes sure the Debian packages a build needs are
# installed (with apt-get when run as root), or names them and stops.
# Playing needs the compiler and the game's libraries; the tests and benchmarks need more.
OSTREL_PLAY_PACKAGES="cmake ninja-build g++ pkg-config libncurses-dev libtomlplusplus-dev libcrypt-dev"
# wamerican: the dictionary the validator checks the spelling of the world's texts against.
OSTREL_TEST_PACKAGES="$OSTREL_PLAY_PACKAGES libgtest-dev libbenchmark-dev wamerican"

ostrel_missing_packages() {
    local missing=() p
    for p in "$@"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
    done
    echo "${missing[@]}"
}

# ostrel_ensure_packages PACKAGE...
ostrel_ensure_packages() {
    local missing
    missing=$(ostrel_missing_packages "$@")
    [ -z "$missing" ] && return 0
    if [ "$(id -u)" = 0 ] && command -v apt-get >/dev/null; then
        echo "Installing: $missing" >&2
        apt-get update -qq >/dev/null && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq $missing >/dev/null || {
            echo "apt-get could not install: $missing" >&2
            return 1
        }
    else
        echo "Please install these packages first: sudo apt-get install $missing" >&2
        return 1
    fi
}

# The browser build: emscripten (its optimizer needs acorn), libxcrypt's sources for the
# password digests, and python3 for the static server of ./play --web; its tests drive
# Debian's chromium.
OSTREL_WEB_PACKAGES="emscripten node-acorn libxcrypt-source python3"
OSTREL_WEB_TEST_PACKAGES="$OSTREL_WEB_PACKAGES chromium"
