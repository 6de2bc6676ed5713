#!/usr/bin/env bash
# The browser build's test in headless Chromium (web/test/browser_test.js), then the same figures
# of the desktop build, so the note can set them side by side from one run.
#   usage: test-web.sh DESKTOP_BUILD WEB_BUILD
set -euo pipefail
cd "$(dirname "$0")/.."
desktop=${1:-build}
web=${2:-build-web}
cache=${FROSTDIG_WEB_CACHE:-$HOME/.cache/frostdig-web}
puppeteer_version=24.40.0

# puppeteer-core, from the npm registry, kept in the cache; it drives the system's Chromium.
tools="$cache/npm-$puppeteer_version"
if [[ ! -f $tools/node_modules/puppeteer-core/package.json ]]; then
  mkdir -p "$tools"
  npm install --no-audit --no-fund --prefix "$tools" "puppeteer-core@$puppeteer_version" >/dev/null
fi
export NODE_PATH="$tools/node_modules"

shots="$web/test-shots"
node web/test/browser_test.js --root "$web" --shots "$shots"

# The desktop build, off screen: start-up to the first frame, and the time of one frame.
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
now() { date +%s%N; }
start=$(now); "$desktop/frostdig" --headless --frames 1 --mute --data-dir "$out/a" >/dev/null 2>&1; one=$(( $(now) - start ))
start=$(now); "$desktop/frostdig" --headless --frames 601 --mute --data-dir "$out/b" >/dev/null 2>&1; many=$(( $(now) - start ))
awk -v one="$one" -v many="$many" \
  'BEGIN { printf "desktop figures: {\"firstFrameMs\":%.0f,\"frameMs\":%.3f}\n", one / 1e6, (many - one) / 6e8 }'
