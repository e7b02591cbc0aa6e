#!/usr/bin/env bash
# ./play --web [--port N]: builds the page into build/web/ and serves that folder on this
# machine only, with python3's static server, until Ctrl-C.
set -euo pipefail
cd "$(dirname "$0")/../.."
port=8080
while [ $# -gt 0 ]; do
    case $1 in
        --web) ;;
        --port)
            [ $# -ge 2 ] && [[ $2 =~ ^[0-9]+$ ]] && [ "$2" -ge 1 ] && [ "$2" -le 65535 ] || {
                echo "play: --port needs a port number (1 to 65535)" >&2
                exit 2
            }
            port=$2
            shift
            ;;
        *)
            echo "play: --web takes only --port N (got $1)" >&2
            exit 2
            ;;
    esac
    shift
done
tools/web/build.sh
echo "Ostrel Road in a browser: open http://localhost:$port/ (Ctrl-C stops the server)"
exec python3 -m http.server --bind 127.0.0.1 --directory build/web "$port"
