#!/usr/bin/env bash
# Installs what the browser build and its test need beyond the desktop packages: Debian's
# emscripten, the font subsetter, Chromium, ICU's data tools, and a deb-src entry (a list file of its own) so that
# scripts/build-web-deps.sh can fetch the libraries' Debian sources. Does nothing when all is there.
set -euo pipefail

packages=(emscripten python3-fonttools chromium dpkg-dev tcl xz-utils fonts-noto-cjk icu-devtools)
# The test's DevTools client runs on Node; a Node already on the machine (with its npm) will do.
command -v node >/dev/null && command -v npm >/dev/null || packages+=(nodejs npm)
list=/etc/apt/sources.list.d/frostdig-web-src.sources

missing=()
for p in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
  [[ "$status" == "install ok installed" ]] || missing+=("$p")
done
if [[ ${#missing[@]} -eq 0 && -f $list ]] && apt-cache showsrc libsdl2 2>/dev/null | grep -q '^Package:'; then
  exit 0
fi

sudo_cmd=()
if [[ $(id -u) -ne 0 ]]; then
  command -v sudo >/dev/null || { echo "Need root or sudo to install the web build's packages" >&2; exit 1; }
  sudo_cmd=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
apt_get=("${sudo_cmd[@]}" apt-get -o DPkg::Lock::Timeout=600)

# apt-get update waits for a lock another apt may hold; it is tried again a few times.
update() {
  for attempt in 1 2 3 4 5 6 7 8 9 10; do
    "${apt_get[@]}" update -q && return 0
    echo "apt-get update failed (attempt $attempt); trying again" >&2
    sleep 15
  done
  return 1
}

updated=0
if [[ ! -f $list ]]; then
  codename=$(. /etc/os-release && echo "$VERSION_CODENAME")
  printf 'Types: deb-src\nURIs: http://deb.debian.org/debian\nSuites: %s %s-updates\nComponents: main\nSigned-By: /usr/share/keyrings/debian-archive-keyring.gpg\n' \
    "$codename" "$codename" | "${sudo_cmd[@]}" tee "$list" >/dev/null
fi
if ! apt-cache showsrc libsdl2 2>/dev/null | grep -q '^Package:'; then
  update
  updated=1
fi

[[ ${#missing[@]} -eq 0 ]] && exit 0
echo "Installing missing packages: ${missing[*]}"
[[ $updated -eq 1 ]] || update
"${apt_get[@]}" install -y -q --no-install-recommends "${missing[@]}"
