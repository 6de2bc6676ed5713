#!/usr/bin/env bash
# Installs the Debian package the balance plots are drawn with (matplotlib); does nothing when it
# is present. `make balance` runs it; the build and the tests do not need it.
set -euo pipefail

exec bash "$(dirname "$0")/apt-install-missing.sh" python3-matplotlib
