#!/usr/bin/env bash
# Installs the Debian tools `make package` needs beyond the build's own (scripts/install-deps.sh):
# help2man for the manual pages, dpkg-dev (dpkg-shlibdeps) for the dependencies, lintian,
# desktop-file-utils and appstream to check the results. Does nothing when all are present.
set -euo pipefail

packages=(help2man dpkg-dev lintian desktop-file-utils appstream)

missing=()
for p in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
  [[ "$status" == "install ok installed" ]] || missing+=("$p")
done

[[ ${#missing[@]} -eq 0 ]] && exit 0

echo "Installing missing packages: ${missing[*]}"
sudo_cmd=()
if [[ $(id -u) -ne 0 ]]; then
  command -v sudo >/dev/null || { echo "Need root or sudo to install: ${missing[*]}" >&2; exit 1; }
  sudo_cmd=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get -o DPkg::Lock::Timeout=600 update -q
"${sudo_cmd[@]}" apt-get -o DPkg::Lock::Timeout=600 install -y -q --no-install-recommends "${missing[@]}"
