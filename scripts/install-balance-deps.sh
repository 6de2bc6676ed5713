#!/usr/bin/env bash
# Installs the Debian package the balance plots are drawn with (matplotlib); does nothing when it
# is present. `make balance` runs it; the build and the tests do not need it.
set -euo pipefail

package=python3-matplotlib
status=$(dpkg-query -W -f='${Status}' "$package" 2>/dev/null || true)
[[ "$status" == "install ok installed" ]] && exit 0

echo "Installing missing package: $package"
sudo_cmd=()
if [[ $(id -u) -ne 0 ]]; then
  command -v sudo >/dev/null || { echo "Need root or sudo to install: $package" >&2; exit 1; }
  sudo_cmd=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get -o DPkg::Lock::Timeout=600 update -q
"${sudo_cmd[@]}" apt-get -o DPkg::Lock::Timeout=600 install -y -q --no-install-recommends "$package"
