#!/usr/bin/env bash
# Tries the README's two commands the way a new user meets them: on a minimal Debian 12 root
# (debootstrap minbase plus make and git), with this checkout's HEAD cloned into it. Prints each
# command's outcome and time, and how many tests the suite skipped. Meant for changes to the build
# or the install step, not for every CI run: each root installs several hundred packages.
#
#   sudo scripts/fresh-check.sh [--order readme|reverse|both|package] [--jobs N] [--mirror URL] [--keep]
#
# --order  readme: `make run` then `make test`; reverse: the other way; both (default): one fresh
#          root for each order; package: `make package` alone, which must leave the two .deb files.
# --jobs   build jobs inside the root (JOBS for the Makefile; default: nproc).
# --mirror Debian mirror for debootstrap (default http://deb.debian.org/debian).
# --keep   leave the roots in place (still unmounted) to look into them afterwards.
#
# `make run` starts the game, which wants a display the root does not have: here it runs
# headless for 120 frames with a screenshot and a data folder inside the root, and so ends itself.
set -euo pipefail

order=both
jobs=$(nproc)
mirror=http://deb.debian.org/debian
keep=0

usage() { sed -n '2,/^[^#]/{/^#/s/^# \{0,1\}//p}' "$0"; }

while [[ $# -gt 0 ]]; do
  case "$1" in
    --order) order=${2:?}; shift 2 ;;
    --reverse) order=reverse; shift ;;
    --jobs) jobs=${2:?}; shift 2 ;;
    --mirror) mirror=${2:?}; shift 2 ;;
    --keep) keep=1; shift ;;
    -h|--help) usage; exit 0 ;;
    *) echo "unknown option: $1" >&2; usage >&2; exit 2 ;;
  esac
done
case "$order" in readme|reverse|both|package) ;; *) echo "--order must be readme, reverse, both or package" >&2; exit 2 ;; esac
[[ "$jobs" =~ ^[1-9][0-9]*$ ]] || { echo "--jobs must be a positive number" >&2; exit 2; }
[[ $(id -u) -eq 0 ]] || { echo "fresh-check needs root (debootstrap, chroot, mount)" >&2; exit 1; }

repo=$(git -C "$(dirname "$0")/.." rev-parse --show-toplevel)
rev=$(git -C "$repo" rev-parse HEAD)
if [[ -n $(git -C "$repo" status --porcelain --untracked-files=no) ]]; then
  echo "note: uncommitted changes are not checked; the root gets HEAD ($rev)"
fi

if ! command -v debootstrap >/dev/null; then
  echo "installing debootstrap"
  apt-get -o DPkg::Lock::Timeout=600 update -q >/dev/null
  DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 install -y -q debootstrap >/dev/null
fi

# The clean-up may run while a command's output goes to its log: it reports on the script's own.
exec 3>&1 4>&2
work=$(mktemp -d /var/tmp/frostdig-fresh.XXXXXX)
logs="$work/logs"
mkdir -p "$logs"
mounted=()  # mount points in the order they were made; unmounted in reverse

unmount_all() {
  local i
  for ((i = ${#mounted[@]} - 1; i >= 0; i--)); do
    umount "${mounted[i]}" 2>/dev/null || umount -l "${mounted[i]}" 2>/dev/null ||
      echo "could not unmount ${mounted[i]}" >&4
  done
  mounted=()
}

# True when nothing is mounted at or below $1: only then may it be deleted (a live bind of /dev
# inside it would take the host's device nodes with it).
nothing_mounted_under() {
  ! awk -v p="$1" '$2 == p || index($2, p "/") == 1 { found = 1 } END { exit !found }' /proc/self/mounts
}

cleanup() {
  local status=$?
  unmount_all
  local root
  for root in "$work"/root-*; do
    [[ -d "$root" ]] || continue
    if ! nothing_mounted_under "$root"; then
      echo "left $root in place: something is still mounted below it" >&4
    elif [[ $keep -eq 0 ]]; then
      rm -rf --one-file-system "$root"
    fi
  done
  [[ $status -ne 130 ]] || echo "interrupted; everything it mounted is unmounted" >&3
  echo "logs: $logs" >&3
  exit "$status"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

mount_in() {  # mount_in TARGET mount-arguments...
  local target=$1; shift
  mount "$@" "$target"
  mounted+=("$target")
}

elapsed() { local s=$1; printf '%dm%02ds' $((s / 60)) $((s % 60)); }

# Runs one command as root in the root's checkout, with the clean environment of a new login.
in_root() {
  chroot "$1" /usr/bin/env -i HOME=/root TERM=dumb JOBS="$jobs" \
    PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
    /bin/bash -c "cd /root/frostdig && $2" 3>&- 4>&-
}

failures=0

# check NAME FIRST SECOND: a fresh root, then the two commands in that order.
check() {
  local name=$1 root="$work/root-$1"; shift
  echo "== $name order: $*"

  local start=$SECONDS
  if ! debootstrap --variant=minbase --include=make,git bookworm "$root" "$mirror" >"$logs/$name-debootstrap.log" 2>&1; then
    echo "debootstrap failed; see $logs/$name-debootstrap.log" >&2
    tail -n 20 "$logs/$name-debootstrap.log" >&2
    return 1
  fi
  echo "   fresh root ready in $(elapsed $((SECONDS - start)))"

  git clone -q "$repo" "$root/root/frostdig"
  git -C "$root/root/frostdig" checkout -q --detach "$rev"
  cp -L /etc/resolv.conf "$root/etc/resolv.conf"
  mount_in "$root/proc" -t proc proc
  mount_in "$root/sys" -t sysfs sysfs
  mount_in "$root/dev" --bind /dev
  mount_in "$root/dev/pts" --bind /dev/pts
  mount_in "$root/dev/shm" -t tmpfs -o mode=1777 tmpfs

  local which cmd log status took
  for which in "$@"; do
    case "$which" in
      run) cmd='make run ARGS="--headless --frames 120 --screenshot /root/shot.png --data-dir /root/frostdig-data"' ;;
      test) cmd='make test' ;;
      package) cmd='make package' ;;
    esac
    log="$logs/$name-make-$which.log"
    start=$SECONDS
    status=0
    in_root "$root" "$cmd" >"$log" 2>&1 || status=$?
    took=$(elapsed $((SECONDS - start)))
    if [[ $which == run && $status -eq 0 && ! -s "$root/root/shot.png" ]]; then
      echo "   make run ended well but wrote no screenshot" >>"$log"
      status=1
    fi
    if [[ $which == package && $status -eq 0 ]] &&
       ! ls "$root"/root/frostdig/build/packages/frostdig_*.deb "$root"/root/frostdig/build/packages/frostdig-server_*.deb >/dev/null 2>&1; then
      echo "   make package ended well but left no .deb files" >>"$log"
      status=1
    fi
    if [[ $status -eq 0 ]]; then
      echo "   make $which: ok in $took"
    else
      echo "   make $which: FAILED (exit $status) in $took; last lines of $log:"
      tail -n 25 "$log" | sed 's/^/     | /'
      failures=$((failures + 1))
    fi
    grep -m1 'newly installed' "$log" | sed 's/^/   apt: /' || true
    if [[ $which == package ]]; then
      ls -l "$root"/root/frostdig/build/packages/*.deb 2>/dev/null | awk '{ print "   " $5 " bytes  " $NF }' | sed "s|$root||" || true
    elif [[ $which == run ]]; then
      if [[ -s "$root/root/shot.png" ]]; then echo "   screenshot: $(stat -c %s "$root/root/shot.png") bytes"; fi
    else
      grep -E 'tests passed|Total Test time' "$log" | sed 's/^/   /' || true
      local skipped
      skipped=$(grep -cE '\((Skipped|Not Run)\)' "$log" || true)
      echo "   skipped tests: $skipped"
      grep -E '\((Skipped|Not Run)\)' "$log" | sed 's/^/     /' || true
      [[ $skipped -eq 0 ]] || failures=$((failures + 1))
    fi
  done

  unmount_all
  if [[ $keep -eq 0 ]] && nothing_mounted_under "$root"; then rm -rf --one-file-system "$root"; fi
}

case "$order" in
  readme) check readme run test ;;
  reverse) check reverse test run ;;
  both) check readme run test; check reverse test run ;;
  package) check package package ;;
esac

if [[ $failures -eq 0 ]]; then
  echo "fresh-check: PASS"
else
  echo "fresh-check: FAIL ($failures problem(s))"
  exit 1
fi
