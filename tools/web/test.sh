#!/usr/bin/env bash
# The browser tests: builds the page (tools/web/build.sh), installs playwright-core from
# web/package-lock.json, and drives Debian's chromium headless through web/tests/.
set -euo pipefail
cd "$(dirname "$0")/../.."
. tools/scripts/deps.sh
ostrel_ensure_packages $OSTREL_WEB_TEST_PACKAGES
command -v npm >/dev/null || ostrel_ensure_packages npm
tools/web/build.sh
cd web
if [ ! -d node_modules/playwright-core ] || [ package-lock.json -nt node_modules/.package-lock.json ]; then
    npm ci --no-audit --no-fund >/dev/null
fi
# The browser's own files (profiles, crash reports) stay out of the home directory.
export XDG_CONFIG_HOME="${TMPDIR:-/tmp}/ostrel-web-chromium" XDG_CACHE_HOME="${TMPDIR:-/tmp}/ostrel-web-chromium"
node --test tests/
