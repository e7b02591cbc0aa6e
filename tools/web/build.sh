#!/usr/bin/env bash
# Builds the browser page into build/web/: a static folder any web host can serve.
# The world data (with the demo character) and the generated tables come from the native
# release build (made here when needed); the game is compiled to WebAssembly with Debian's
# emscripten.
set -euo pipefail
cd "$(dirname "$0")/../.."
. tools/scripts/deps.sh
ostrel_ensure_packages $OSTREL_PLAY_PACKAGES $OSTREL_WEB_PACKAGES
# emscripten's optimizer needs acorn: Debian's module folder serves a Node.js of any origin.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
mkdir -p build
log=build/web-build.log
: >"$log"
said=
step() {
    [ "$1" = "$said" ] || echo "  $1"
    said=$1
    shift
    if ! "$@" >>"$log" 2>&1; then
        tail -n 30 "$log" >&2
        echo "The browser build failed; the whole log is in $log." >&2
        exit 1
    fi
}
echo "Building the browser page (the whole log goes to $log)"
step "the world data (native release build)" cmake --preset release
step "the world data (native release build)" cmake --build --preset release --target ostrel demo_character ostrel_tables
step "the game in WebAssembly" emcmake cmake -S web -B build/web-wasm -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DOSTREL_NATIVE_BUILD="$PWD/build/release"
step "the game in WebAssembly" cmake --build build/web-wasm
mkdir -p build/web
cp web/index.html web/style.css web/page.js build/web-wasm/ostrel.js build/web-wasm/ostrel.wasm \
    build/web-wasm/ostrel.data build/web/
echo "The page is in build/web/."
