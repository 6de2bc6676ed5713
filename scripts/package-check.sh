#!/usr/bin/env bash
# Installs the built Debian packages on a fresh minimal Debian 12 root, the way a player would, and
# checks what they promise:
#   1. apt installs frostdig and frostdig-server with every dependency from Debian (timed, counted);
#   2. a player starts `frostdig --headless --frames 120 --screenshot` from the PATH, with no option
#      naming the assets, and gets the title picture (copied out to look at);
#   3. `frostdig-server --help` works;
#   4. the root boots under systemd-nspawn (systemd added for this): the service is running as a
#      dynamic user on loopback only, a coupon added through the documented command is paid out
#      over HTTP, and a killed server is started again;
#   5. removal keeps the player's save and the server's database; purge leaves no file of either
#      package and no trace of the service.
#
#   sudo scripts/package-check.sh [--build DIR] [--mirror URL] [--keep]
#
# --build  the build folder whose packages/ holds the .deb files of `make package` (default build).
# --mirror Debian mirror for debootstrap (default http://deb.debian.org/debian).
# --keep   leave the root in place (unmounted) to look into it afterwards.
set -euo pipefail

build=build
mirror=http://deb.debian.org/debian
keep=0

usage() { sed -n '2,/^[^#]/{/^#/s/^# \{0,1\}//p}' "$0"; }

while [[ $# -gt 0 ]]; do
  case "$1" in
    --build) build=${2:?}; shift 2 ;;
    --mirror) mirror=${2:?}; shift 2 ;;
    --keep) keep=1; shift ;;
    -h|--help) usage; exit 0 ;;
    *) echo "unknown option: $1" >&2; usage >&2; exit 2 ;;
  esac
done
[[ $(id -u) -eq 0 ]] || { echo "package-check needs root (debootstrap, chroot, mount, nspawn)" >&2; exit 1; }

shopt -s nullglob
game_deb=("$build"/packages/frostdig_*.deb)
server_deb=("$build"/packages/frostdig-server_*.deb)
shopt -u nullglob
if [[ ${#game_deb[@]} -ne 1 || ${#server_deb[@]} -ne 1 ]]; then
  echo "need exactly one frostdig_*.deb and one frostdig-server_*.deb in $build/packages: run make package" >&2
  exit 1
fi

tools=()
command -v debootstrap >/dev/null || tools+=(debootstrap)
command -v systemd-nspawn >/dev/null || tools+=(systemd-container)
if [[ ${#tools[@]} -gt 0 ]]; then
  echo "installing ${tools[*]}"
  apt-get -o DPkg::Lock::Timeout=600 update -q >/dev/null
  DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 install -y -q "${tools[@]}" >/dev/null
fi

exec 3>&1 4>&2
work=$(mktemp -d /var/tmp/frostdig-package.XXXXXX)
root="$work/root"
logs="$work/logs"
mkdir -p "$logs"
mounted=()
nspawn_pid=

unmount_all() {
  local i
  for ((i = ${#mounted[@]} - 1; i >= 0; i--)); do
    umount "${mounted[i]}" 2>/dev/null || umount -l "${mounted[i]}" 2>/dev/null ||
      echo "could not unmount ${mounted[i]}" >&4
  done
  mounted=()
}

nothing_mounted_under() {
  ! awk -v p="$1" '$2 == p || index($2, p "/") == 1 { found = 1 } END { exit !found }' /proc/self/mounts
}

stop_container() {
  [[ -n "$nspawn_pid" ]] || return 0
  in_container systemctl poweroff >/dev/null 2>&1 || true
  local i
  for ((i = 0; i < 30 && $(kill -0 "$nspawn_pid" 2>/dev/null && echo 1 || echo 0) == 1; i++)); do sleep 1; done
  kill "$nspawn_pid" 2>/dev/null || true
  wait "$nspawn_pid" 2>/dev/null || true
  nspawn_pid=
}

cleanup() {
  local status=$?
  stop_container
  unmount_all
  if [[ -d "$root" ]]; then
    if ! nothing_mounted_under "$root"; then
      echo "left $root in place: something is still mounted below it" >&4
    elif [[ $keep -eq 0 ]]; then
      rm -rf --one-file-system "$root"
    fi
  fi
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

clean_env=(/usr/bin/env -i HOME=/root TERM=dumb LANG=C.UTF-8 DEBIAN_FRONTEND=noninteractive
           PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin)
in_root() { chroot "$root" "${clean_env[@]}" /bin/bash -c "$1" 3>&- 4>&-; }
in_container() {
  local leader
  leader=$(pgrep -P "$nspawn_pid" | head -n1)
  [[ -n "$leader" ]] || return 1
  nsenter -t "$leader" -a "${clean_env[@]}" "$@" 3>&- 4>&-
}

failures=0
ok() { echo "   ok: $*"; }
bad() { echo "   FAILED: $*"; failures=$((failures + 1)); }
check() {  # check DESCRIPTION COMMAND...
  local what=$1; shift
  if "$@"; then ok "$what"; else bad "$what"; fi
}
seconds_since() { awk -v a="$1" -v b="$(date +%s.%N)" 'BEGIN { printf "%.1f s", b - a }'; }

echo "== packages: $(basename "${game_deb[0]}") ($(stat -c %s "${game_deb[0]}") bytes)," \
     "$(basename "${server_deb[0]}") ($(stat -c %s "${server_deb[0]}") bytes)"

start=$(date +%s.%N)
if ! debootstrap --variant=minbase bookworm "$root" "$mirror" >"$logs/debootstrap.log" 2>&1; then
  echo "debootstrap failed; see $logs/debootstrap.log" >&2
  tail -n 20 "$logs/debootstrap.log" >&2
  exit 1
fi
echo "   fresh root ready in $(seconds_since "$start")"

mkdir -p "$root/root/debs"
cp "${game_deb[0]}" "${server_deb[0]}" "$root/root/debs/"
cp -L /etc/resolv.conf "$root/etc/resolv.conf"
mount_in "$root/proc" -t proc proc
mount_in "$root/sys" -t sysfs sysfs
mount_in "$root/dev" --bind /dev
mount_in "$root/dev/pts" --bind /dev/pts
mount_in "$root/dev/shm" -t tmpfs -o mode=1777 tmpfs
in_root 'apt-get -q update' >"$logs/apt-update.log" 2>&1
in_root 'useradd --create-home player'

echo "== 1. apt install"
start=$(date +%s.%N)
if in_root 'apt-get install -y -q /root/debs/frostdig_*.deb /root/debs/frostdig-server_*.deb' >"$logs/install.log" 2>&1; then
  ok "installed in $(seconds_since "$start")"
else
  bad "apt install; see $logs/install.log"
  tail -n 20 "$logs/install.log"
  exit 1
fi
grep -E 'newly installed|Need to get|After this operation' "$logs/install.log" | sed 's/^/   apt: /'

echo "== 2. the game from the PATH"
shot="$root/home/player/shot.png"
if in_root 'su --login player --shell /bin/bash --command "frostdig --headless --frames 120 --screenshot shot.png"' \
     >"$logs/game.log" 2>&1 && [[ -s "$shot" ]]; then
  ok "screenshot written $(seconds_since "$start") after apt install began ($(stat -c %s "$shot") bytes)"
  cp "$shot" "$logs/title.png"
  echo "   look at it: $logs/title.png"
else
  bad "the game wrote no screenshot; see $logs/game.log"
  tail -n 20 "$logs/game.log"
fi
check "no asset the game looked for was missing" bash -c "! grep -E 'unreadable|not found|cannot' '$logs/game.log'"
check "the save is in the player's home" test -s "$root/home/player/.local/share/frostdig/frostdig.db"
check "frostdig --version" in_root 'su --login player --shell /bin/bash --command "frostdig --version" | grep -q "^frostdig "'
check "manual pages frostdig(6), frostdig-server(8)" \
  test -s "$root/usr/share/man/man6/frostdig.6.gz" -a -s "$root/usr/share/man/man8/frostdig-server.8.gz"

echo "== 3. frostdig-server --help"
check "frostdig-server --help" in_root 'frostdig-server --help | grep -q -- --web-port'

echo "== 4. the service under systemd (systemd-nspawn --boot, own network namespace)"
in_root 'apt-get install -y -q --no-install-recommends systemd systemd-sysv dbus curl' >"$logs/systemd.log" 2>&1 ||
  { bad "installing systemd in the root; see $logs/systemd.log"; exit 1; }
unmount_all
systemd-nspawn -q -D "$root" --boot --private-network --register=no --keep-unit --console=pipe \
  >"$logs/nspawn.log" 2>&1 3>&- 4>&- &
nspawn_pid=$!
state=
for _ in $(seq 60); do
  state=$(in_container systemctl is-system-running 2>/dev/null || true)
  [[ "$state" == running || "$state" == degraded ]] && break
  sleep 1
done
echo "   system state: ${state:-none}"
[[ -n "$state" ]] || { bad "the root did not boot; see $logs/nspawn.log"; exit 1; }
in_container systemctl --no-pager status frostdig-server >"$logs/service-status.log" 2>&1 || true
check "the service is running" in_container systemctl is-active --quiet frostdig-server
main_pid=$(in_container systemctl show -p MainPID --value frostdig-server)
dynamic_user() {  # systemd hands dynamic users ids from 61184 to 65519
  local uid
  uid=$(in_container stat -c %u "/proc/$main_pid") && [[ $uid -ge 61184 && $uid -le 65519 ]]
}
loopback_only() {  # listening sockets (state 0A) of the container, all on 127.0.0.1
  local addrs
  addrs=$(in_container awk '$4 == "0A" { print $2 }' /proc/net/tcp /proc/net/tcp6) &&
    [[ -n "$addrs" ]] && ! grep -qv '^0100007F:' <<<"$addrs"
}
check "it runs as a dynamic user" dynamic_user
check "it listens on 127.0.0.1 only" loopback_only
in_container systemd-run --quiet --wait --pipe -p DynamicUser=yes -p User=frostdig-server \
  -p StateDirectory=frostdig-server /usr/bin/frostdig-server \
  --db /var/lib/frostdig-server/frostdig-server.db add-coupon WINTER 1 1000 10 0 >"$logs/add-coupon.log" 2>&1 ||
  bad "adding a coupon; see $logs/add-coupon.log"
coupon='http://127.0.0.1/frostdig_coupon.php?id=WINTER&userid=player1'
answer=$(in_container curl -s "$coupon" || true)
[[ "$answer" == "1,1,1000,10,0" ]] && ok "coupon paid: $answer" || bad "coupon answer '$answer'"
answer=$(in_container curl -s "$coupon" || true)
[[ "$answer" == "2" ]] && ok "the same player again: $answer" || bad "second coupon answer '$answer'"
in_container /bin/sh -c "kill -9 $main_pid" || true
restarted=
for _ in $(seq 20); do
  sleep 1
  new_pid=$(in_container systemctl show -p MainPID --value frostdig-server || echo 0)
  if [[ "$new_pid" != 0 && "$new_pid" != "$main_pid" ]] && in_container curl -sf "$coupon" >/dev/null; then
    restarted=1
    break
  fi
done
[[ -n "$restarted" ]] && ok "killed, started again and answering" || bad "not restarted after a kill"
in_container systemd-analyze security --no-pager frostdig-server 2>/dev/null | tail -n1 | sed 's/^/   /' || true

echo "== 5. remove, then purge"
in_container dpkg -L frostdig frostdig-server 2>/dev/null | sort -u >"$logs/package-files.txt"
in_container apt-get remove -y -q frostdig frostdig-server >"$logs/remove.log" 2>&1 || bad "apt remove"
check "removed: the player's save is kept" test -s "$root/home/player/.local/share/frostdig/frostdig.db"
check "removed: the server's database is kept" test -s "$root/var/lib/private/frostdig-server/frostdig-server.db"
service_stopped() { ! in_container systemctl is-active --quiet frostdig-server; }
check "removed: the service has stopped" service_stopped
# Installed from files, the removed packages are known to dpkg only.
in_container dpkg --purge frostdig frostdig-server >"$logs/purge.log" 2>&1 || bad "dpkg --purge"
left=()
while read -r path; do
  [[ -e "$root$path" && ! -d "$root$path" ]] && left+=("$path")
done <"$logs/package-files.txt"
[[ ${#left[@]} -eq 0 ]] && ok "purged: none of the $(wc -l <"$logs/package-files.txt") package paths is left as a file" ||
  bad "purged, but left: ${left[*]}"
traces=$(cd "$root" && find . -xdev -path ./root/debs -prune -o -path ./home/player -prune -o -path ./proc -prune \
  -o -path ./sys -prune -o -iname '*frostdig*' -print | sed 's/^\.//')
[[ -z "$traces" ]] && ok "purged: no path named *frostdig* outside the player's home" ||
  bad "purged, but left: $(tr '\n' ' ' <<<"$traces")"
check "purged: the player's save is still there" test -s "$root/home/player/.local/share/frostdig/frostdig.db"

stop_container
if [[ $failures -eq 0 ]]; then
  echo "package-check: PASS"
else
  echo "package-check: FAIL ($failures problem(s))"
  exit 1
fi
