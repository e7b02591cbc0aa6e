# Sourced by ./play and ./run-tests: makes sure the Debian packages the build needs are
# installed (with apt-get when run as root), or names them and stops.
OSTREL_PACKAGES="cmake ninja-build g++ pkg-config libncurses-dev libgtest-dev libbenchmark-dev libtomlplusplus-dev libcrypt-dev"

ostrel_missing_packages() {
    local missing=() p
    for p in $OSTREL_PACKAGES; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
    done
    echo "${missing[@]}"
}

ostrel_ensure_packages() {
    local missing
    missing=$(ostrel_missing_packages)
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
