#!/usr/bin/env bash
# The files the Debian packages are made of: the desktop entry and the AppStream metadata pass
# their validators, each manual page names every option its program's --help lists, and the
# launcher icons come in every hicolor size at that size.
#   check_packaging_files.sh SOURCE_DIR BUILD_DIR FROSTDIG FROSTDIG_SERVER ASSETGEN LOADTEST
set -euo pipefail
src=$1 build=$2 game=$3 server=$4 assetgen=$5 loadtest=$6
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

desktop-file-validate "$src/packaging/com.marrowfen.frostdig.desktop" || fail "desktop entry"
appstreamcli validate --no-net --pedantic "$build/packaging/com.marrowfen.frostdig.metainfo.xml" || fail "metainfo"

# man_page PROGRAM SECTION: every --option of the help text appears in the page.
man_page() {
  local program=$1 section=$2 name page options option
  name=$(basename "$program")
  page="$tmp/$name.$section.gz"
  sh "$src/packaging/man/make-man-page.sh" "$page" "$section" "test page" 0.0 2026-01-01 \
    "$src/packaging/man/$name.h2m" "$program" || { fail "$name: no manual page"; return; }
  options=$("$program" --help | grep -oE '^ +--[a-z][a-z-]*' | tr -d ' ' | sort -u)
  [[ $(wc -l <<<"$options") -ge 5 ]] || fail "$name: too few options read from --help"
  for option in $options; do
    zcat "$page" | sed 's/\\-/-/g' | grep -qF -- "$option" || fail "$name($section) does not mention $option"
  done
  zcat "$page" | grep -q "^\.TH \"*${name^^}\"* \"*$section" || fail "$name: page is not in section $section"
}
man_page "$game" 6
man_page "$server" 8
man_page "$loadtest" 1

"$assetgen" --icons "$tmp/icons" com.marrowfen.frostdig || fail "icons not written"
for size in 16 22 24 32 48 64 128 256 512; do
  icon="$tmp/icons/${size}x${size}/apps/com.marrowfen.frostdig.png"
  # PNG: the width and height are the big-endian words at bytes 16 and 20.
  read -r w h < <(od -An -tu4 --endian=big -j16 -N8 "$icon" 2>/dev/null) || true
  [[ "${w:-}" == "$size" && "${h:-}" == "$size" ]] || fail "icon $size: ${w:-none}x${h:-none}"
done

[[ $failures -eq 0 ]] || { echo "$failures failure(s)" >&2; exit 1; }
echo "packaging files: ok"
