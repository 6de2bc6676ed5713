#!/usr/bin/env bash
# Installs the Debian packages Frostdig needs to build, run and test; does nothing when all are present.
set -euo pipefail

packages=(
  build-essential pkg-config cmake ninja-build
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev
  libfontconfig-dev libcurl4-openssl-dev libpugixml-dev libsqlite3-dev
  libicu-dev  # line breaking of wrapped labels (ICU's line-break rules)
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

exec bash "$(dirname "$0")/apt-install-missing.sh" "${packages[@]}"
