#!/usr/bin/env bash
# frostdig-server under load, in one run, with its yardsticks measured the same run:
#  1. requests per second of the list endpoint (POST /Client/GetList.aspx) against nginx serving a
#     static file of the same reply, both through wrk with 256 kept-alive connections, server and
#     nginx pinned to the same cores and wrk to others (goal: at least 0.5x);
#  2. redemptions per second (a fresh player each, one paid transaction) on SQLite and PostgreSQL;
#  3. the 99th percentile of coupon answers while 2,000 idle and dribbling connections are held
#     (goal: under 100 ms), then 3,000 connections opened at once, each with one request (all
#     answered), then SIGTERM with the held connections still there (goal: gone within 5 s).
# nginx and wrk are benchmark tools only: installed here when missing (as root).
# Usage: bench/bench_server.sh [BUILD_DIR]   (default: the build folder this copy lies in, or build)
# Cores: SERVER_CORES (default 0,1) and CLIENT_CORES (default 2,3); BENCH_SECONDS (default 10).
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
build=${1:-}
if [[ -z "$build" ]]; then
  if [[ -x "$here/../frostdig-server" ]]; then build="$here/.."; else build=build; fi
fi
server="$build/frostdig-server"
loadtest="$build/frostdig-server-loadtest"
seconds=${BENCH_SECONDS:-10}
server_cores=${SERVER_CORES:-0,1}
client_cores=${CLIENT_CORES:-2,3}
[[ -x "$server" && -x "$loadtest" ]] || { echo "no frostdig-server in $build (build first)" >&2; exit 1; }

missing=()
command -v wrk >/dev/null || missing+=(wrk)
[[ -x /usr/sbin/nginx ]] || missing+=(nginx)
if [[ ${#missing[@]} -gt 0 ]]; then
  [[ $(id -u) -eq 0 ]] || { echo "bench_server needs ${missing[*]} (apt-get install ${missing[*]})" >&2; exit 1; }
  DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 install -y -q --no-install-recommends "${missing[@]}" >/dev/null
fi

work=$(mktemp -d)
chmod 755 "$work"  # nginx's workers run as nobody when started by root
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
ulimit -n "$(ulimit -Hn)"

# ---- the list endpoint against nginx -------------------------------------------------------
db="$work/bench.db"
for i in 1 2 3 4 5 6 7; do
  "$server" --db "$db" add-app "benchapp00$i" "Promoted app $i" "icon$i.png" "https://example.org/app$i" \
    --description "The description of promoted app number $i" >/dev/null
done
taskset -c "$server_cores" "$server" --db "$db" --icons "$work" --promo-port 0 --web-port 0 --threads 2 \
  >"$work/server.out" 2>&1 &
pids+=($!)
for _ in $(seq 100); do grep -q "promotion port" "$work/server.out" && break; sleep 0.05; done
promo=$(sed -n 's/.*promotion port \([0-9]*\),.*/\1/p' "$work/server.out")
[[ -n "$promo" ]] || { echo "the server did not start: $(cat "$work/server.out")" >&2; exit 1; }
body='UserKey=benchuser&AppKey=9hpzwdtmcxa'
mkdir -p "$work/www" "$work/nginx/logs"
curl -s -d "$body" "http://127.0.0.1:$promo/Client/GetList.aspx" >"$work/www/list.txt"
reply_bytes=$(stat -c %s "$work/www/list.txt")
[[ $(head -c 2 "$work/www/list.txt") == "1|" ]] || { echo "unexpected list reply" >&2; exit 1; }

nginx_port=0
for _ in 1 2 3 4 5; do
  port=$((20000 + RANDOM % 30000))
  cat >"$work/nginx.conf" <<CONF
worker_processes 2;
pid $work/nginx/nginx.pid;
error_log $work/nginx/logs/error.log;
events { worker_connections 4096; }
http {
  access_log off;
  client_body_temp_path $work/nginx/body;
  proxy_temp_path $work/nginx/proxy;
  fastcgi_temp_path $work/nginx/fastcgi;
  uwsgi_temp_path $work/nginx/uwsgi;
  scgi_temp_path $work/nginx/scgi;
  keepalive_requests 100000000;
  keepalive_timeout 60;
  default_type text/plain;
  server { listen 127.0.0.1:$port; root $work/www; }
}
CONF
  taskset -c "$server_cores" /usr/sbin/nginx -p "$work/nginx" -c "$work/nginx.conf" -g "daemon off;" 2>>"$work/nginx/logs/start.log" &
  pid=$!
  sleep 0.3
  if kill -0 "$pid" 2>/dev/null && curl -sf "http://127.0.0.1:$port/list.txt" >/dev/null; then
    pids+=("$pid"); nginx_port=$port; break
  fi
  kill "$pid" 2>/dev/null || true
done
[[ $nginx_port -ne 0 ]] || { echo "nginx did not start: $(cat "$work/nginx/logs/"*.log)" >&2; exit 1; }

cat >"$work/post.lua" <<LUA
wrk.method = "POST"
wrk.body = "$body"
wrk.headers["Content-Type"] = "application/x-www-form-urlencoded"
LUA
# Requests per second from wrk's report; fails on errors or non-200 answers.
rate() {
  local out
  out=$(taskset -c "$client_cores" wrk -t2 -c256 -d"${seconds}s" "$@")
  if grep -q "Non-2xx\|Socket errors" <<<"$out"; then echo "wrk saw errors: $out" >&2; return 1; fi
  sed -n 's/^Requests\/sec: *\([0-9.]*\).*/\1/p' <<<"$out"
}
nginx_rate=$(rate "http://127.0.0.1:$nginx_port/list.txt")
server_rate=$(rate -s "$work/post.lua" "http://127.0.0.1:$promo/Client/GetList.aspx")
ratio=$(awk -v s="$server_rate" -v n="$nginx_rate" 'BEGIN { printf "%.2f", s / n }')

# ---- redemptions and the held connections -----------------------------------------------------
redeem() {
  "$loadtest" --server "$server" --scenario redeem --connections 32 --duration 5 --engine "$1" |
    sed -n 's/.*: \([0-9]*\) requests per second.*/\1/p'
}
sqlite_rate=$(redeem sqlite)
postgres_rate=$(redeem postgresql)
held=$("$loadtest" --server "$server" --scenario coupon --connections 2 --duration 15 --idle 2000 --burst 3000)
p99=$(sed -n 's/.*p99 \([0-9.]*\) ms.*/\1/p' <<<"$held")

printf 'bench_server: list endpoint %.0f requests/s, nginx static file of the same %d bytes %.0f requests/s: %sx (goal 0.5x)\n' \
  "$server_rate" "$reply_bytes" "$nginx_rate" "$ratio"
printf 'bench_server: redemptions per second: SQLite %s, PostgreSQL %s\n' "$sqlite_rate" "$postgres_rate"
printf 'bench_server: %s\n' "$held"
stop=$(sed -n 's/.*SIGTERM to exit \([0-9.]*\) s.*/\1/p' <<<"$held")
printf 'bench_server: coupon answers with 2,000 idle and dribbling connections held: p99 %s ms (goal under 100 ms)\n' "$p99"
printf 'bench_server: SIGTERM with them still connected: exit after %s s (goal within 5 s)\n' "$stop"
awk -v r="$ratio" -v p="$p99" -v t="$stop" 'BEGIN { exit !(r >= 0.5 && p < 100 && t < 5) }'
