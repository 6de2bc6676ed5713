#!/usr/bin/env bash
# Installs the Debian tools `make package` needs beyond the build's own (scripts/install-deps.sh):
# help2man for the manual pages, dpkg-dev (dpkg-shlibdeps) for the dependencies, lintian,
# desktop-file-utils and appstream to check the results. Does nothing when all are present.
set -euo pipefail

packages=(help2man dpkg-dev lintian desktop-file-utils appstream)

exec bash "$(dirname "$0")/apt-install-missing.sh" "${packages[@]}"
