#!/usr/bin/env bash
# Installs the Debian packages Frostdig needs to build, run and test; does nothing when all are present.
set -euo pipefail

packages=(
  build-essential pkg-config cmake ninja-build
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev
  libfontconfig-dev libcurl4-openssl-dev libpugixml-dev libsqlite3-dev
  libcairo2-dev libpango1.0-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  openjdk-17-jdk-headless
  fonts-noto-cjk libgl1-mesa-dri libegl-mesa0
  xvfb xauth xdotool twm
  sox libsox-fmt-mp3 lame
  libcpp-httplib-dev clang libclang-rt-14-dev
  help2man desktop-file-utils appstream  # the packaging files test
  libboost-dev libpq-dev postgresql  # the server's event loop and its PostgreSQL engine; tests start a PostgreSQL
  locales  # locale sources: the number test builds a de_DE locale with localedef
)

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
