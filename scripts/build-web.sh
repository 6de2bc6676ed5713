#!/usr/bin/env bash
# `make web`: the browser build in build-web/ (the page, its script, the WebAssembly module and
# the asset pack). The libraries come from scripts/build-web-deps.sh, the asset tree from the
# desktop build folder given first (only its asset step is run).
#   usage: build-web.sh DESKTOP_BUILD WEB_BUILD
set -euo pipefail
cd "$(dirname "$0")/.."
desktop=${1:-build}
web=${2:-build-web}
jobs=${JOBS:-$(nproc)}
(( jobs > 6 )) && jobs=6
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}

bash scripts/install-web-deps.sh
cmake --build "$desktop" --target assets -j "$jobs" >/dev/null
roots=$(JOBS=$jobs bash scripts/build-web-deps.sh | tail -1)

werror=OFF
[[ -n ${CI:-} && ${CI} != false ]] && werror=ON
if [[ ! -f $web/CMakeCache.txt ]]; then
  emcmake cmake -S web -B "$web" -G Ninja -DCMAKE_BUILD_TYPE=Release -DFROSTDIG_WERROR=$werror \
    -DFROSTDIG_WEB_DEPS="$roots" -DFROSTDIG_ASSETS="$(realpath "$desktop")/assets" >/dev/null
else
  cmake "$web" -DFROSTDIG_WERROR=$werror -DFROSTDIG_WEB_DEPS="$roots" -DFROSTDIG_ASSETS="$(realpath "$desktop")/assets" >/dev/null
fi
cmake --build "$web" -j "$jobs"

# What the page loads, and that compressed as a server would send it.
total=0
gz=0
for f in index.html frostdig-page.js frostdig.js frostdig.wasm frostdig-data.json frostdig-data.js frostdig.data; do
  total=$((total + $(stat -c %s "$web/$f")))
  gz=$((gz + $(gzip -9 -c "$web/$f" | wc -c)))
done
echo "make web: $web/index.html; the page loads $((total / 1024)) KiB, $((gz / 1024)) KiB compressed (gzip -9)"
