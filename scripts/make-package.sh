#!/usr/bin/env bash
# `make package`: the two Debian packages from a built folder, then the checks of their contents.
#   scripts/make-package.sh BUILD JOBS
# Writes BUILD/packages/frostdig_<version>_<arch>.deb and frostdig-server_<version>_<arch>.deb,
# runs desktop-file-validate and appstreamcli validate (which must pass) and prints lintian's
# findings (errors fail the step).
set -euo pipefail

build=${1:?usage: make-package.sh BUILD JOBS}
jobs=${2:-$(nproc)}

bash "$(dirname "$0")/install-package-deps.sh"
cmake --build "$build" -j "$jobs" --target package_files
rm -f "$build"/packages/*.deb
(cd "$build" && cpack -G DEB)

desktop-file-validate packaging/com.marrowfen.frostdig.desktop
echo "desktop-file-validate: ok"
appstreamcli validate --no-net "$build/packaging/com.marrowfen.frostdig.metainfo.xml"
# lintian says so when it runs as root; that is all it says about it.
lintian --display-info --fail-on error "$build"/packages/*.deb 2>&1 |
  grep -v '^running with root privileges' || [[ ${PIPESTATUS[0]} -eq 0 ]]
echo "lintian: no errors"
ls -l "$build"/packages/*.deb
