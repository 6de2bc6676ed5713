#!/usr/bin/env bash
# Start-up of the game in a window on a virtual display (Xvfb, no GPU) with --renderer auto and
# sound on (SDL's dummy audio device, which runs a real mixing thread): time from exec to the first
# presented frame, resident memory at that frame, and time from the stop request to exit. The first
# frame is seen by a small preloaded library that wraps SDL_RenderPresent, so any build can be
# measured. Five runs each; prints min / median / max. With a second program given (a baseline
# build), both are measured in the same run, alternating, and the medians' ratio is printed.
# Goals: first frame at most 100 ms (median), RSS not above the baseline's.
# Usage: bench/first_frame.sh [path/to/frostdig] [path/to/baseline/frostdig]
set -euo pipefail

program=${1:-build/frostdig}
baseline=${2:-}
runs=${RUNS:-5}
for p in "$program" ${baseline:+"$baseline"}; do
  [[ -x "$p" ]] || { echo "no program at $p (build first, or pass its path)" >&2; exit 1; }
done
command -v Xvfb >/dev/null || { echo "Xvfb is missing (scripts/install-deps.sh brings it)" >&2; exit 1; }

work=$(mktemp -d)
xvfb=""
cleanup() {
  [[ -n "$xvfb" ]] && kill "$xvfb" 2>/dev/null || true
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

cat > "$work/first_frame.c" <<'C'
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
/* On the first presented frame: the wall clock in microseconds and VmRSS in KiB, to $FIRST_FRAME_OUT. */
void SDL_RenderPresent(void* renderer) {
    static void (*real)(void*) = NULL;
    static int seen = 0;
    if (!real) real = (void (*)(void*))dlsym(RTLD_NEXT, "SDL_RenderPresent");
    real(renderer);
    if (seen++) return;
    struct timespec now;
    clock_gettime(CLOCK_REALTIME, &now);
    long rss = 0;
    char line[256];
    FILE* status = fopen("/proc/self/status", "r");
    while (status && fgets(line, sizeof line, status))
        if (strncmp(line, "VmRSS:", 6) == 0) rss = strtol(line + 6, NULL, 10);
    if (status) fclose(status);
    const char* out = getenv("FIRST_FRAME_OUT");
    FILE* f = out ? fopen(out, "w") : NULL;
    if (f) {
        fprintf(f, "%lld %ld\n", (long long)now.tv_sec * 1000000 + now.tv_nsec / 1000, rss);
        fclose(f);
    }
}
C
cc -shared -fPIC -O2 -o "$work/first_frame.so" "$work/first_frame.c" -ldl

display=90
while [[ -e /tmp/.X11-unix/X$display || -e /tmp/.X$display-lock ]]; do display=$((display + 1)); done
export DISPLAY=:$display
Xvfb "$DISPLAY" -screen 0 1280x800x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
for _ in $(seq 100); do [[ -e /tmp/.X11-unix/X$display ]] && break; sleep 0.05; done
sleep 0.3

now_us() { local t=$EPOCHREALTIME; echo "${t/./}"; }

# One start: prints "first-frame-ms rss-kib exit-ms".
one_run() {
  local prog=$1 data="$work/data" out="$work/frame"
  rm -rf "$data" "$out"
  mkdir -p "$data"
  bash -c 'echo ${EPOCHREALTIME/./} > "$0"; exec env LD_PRELOAD="$1" FIRST_FRAME_OUT="$2" SDL_AUDIODRIVER=dummy "$3" --renderer auto --data-dir "$4"' \
    "$work/start" "$work/first_frame.so" "$out" "$prog" "$data" >"$work/log" 2>&1 &
  local pid=$!
  for _ in $(seq 400); do [[ -s "$out" ]] && break; sleep 0.01; done
  [[ -s "$out" ]] || { echo "no first frame from $prog" >&2; cat "$work/log" >&2; kill "$pid"; return 1; }
  sleep 0.5  # settled: the stop request finds the game idle
  local stop; stop=$(now_us)
  kill -TERM "$pid"
  wait "$pid" || true
  local gone; gone=$(now_us)
  read -r shown rss < "$out"
  local start; start=$(cat "$work/start")
  echo "$(( (shown - start) / 1000 )).$(( (shown - start) % 1000 / 100 )) $rss $(( (gone - stop) / 1000 ))"
}

summary() {  # label, then one value per line on stdin
  sort -n | awk -v what="$1" '{ v[NR] = $1 } END { printf "  %-34s min %8s  median %8s  max %8s\n", what, v[1], v[int((NR + 1) / 2)], v[NR] }'
}

"$program" --version >/dev/null
one_run "$program" >/dev/null  # warms the page cache
[[ -n "$baseline" ]] && one_run "$baseline" >/dev/null
: > "$work/results-new"; : > "$work/results-base"
for _ in $(seq "$runs"); do
  [[ -n "$baseline" ]] && one_run "$baseline" >> "$work/results-base"
  one_run "$program" >> "$work/results-new"
done

report() {
  echo "$1 ($2), $runs runs:"
  awk '{print $1}' "$3" | summary "exec to first frame (ms)"
  awk '{print $2}' "$3" | summary "RSS at first frame (KiB)"
  awk '{print $3}' "$3" | summary "stop request to exit (ms)"
}
[[ -n "$baseline" ]] && report "baseline" "$baseline" "$work/results-base"
report "program" "$program" "$work/results-new"
if [[ -n "$baseline" ]]; then
  median() { awk "{print \$$1}" "$2" | sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
  awk -v a="$(median 1 "$work/results-new")" -v b="$(median 1 "$work/results-base")" \
      -v r="$(median 2 "$work/results-new")" -v s="$(median 2 "$work/results-base")" \
      'BEGIN { printf "first frame median: program / baseline %.2f; RSS median program / baseline %.2f (goals: first frame <= 100 ms, RSS ratio <= 1)\n", a / b, r / s }'
fi
