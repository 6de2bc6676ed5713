#!/usr/bin/env bash
# CPU use of the idle game in a window on a virtual display (Xvfb, no GPU): 20 seconds each with
# --renderer auto and --renderer gl, then 20 seconds minimised (a small window manager, twm, does
# the minimising). Measured from /proc/PID/stat (user + system time of all the game's threads).
# Goals: auto at most 25 % of one core, minimised at most 2 %.
# Usage: bench/idle_cpu.sh [path/to/frostdig]   (default: build/frostdig)
set -euo pipefail

program=${1:-build/frostdig}
seconds=${IDLE_SECONDS:-20}
[[ -x "$program" ]] || { echo "no program at $program (build first, or pass its path)" >&2; exit 1; }
for tool in Xvfb xdotool twm; do
  command -v "$tool" >/dev/null || { echo "$tool is missing (scripts/install-deps.sh brings it)" >&2; exit 1; }
done

work=$(mktemp -d)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# A free display number.
display=90
while [[ -e /tmp/.X11-unix/X$display || -e /tmp/.X$display-lock ]]; do display=$((display + 1)); done
export DISPLAY=:$display
Xvfb "$DISPLAY" -screen 0 1280x800x24 -nolisten tcp >/dev/null 2>&1 &
pids+=($!)
for _ in $(seq 50); do xdotool getmouselocation >/dev/null 2>&1 && break; sleep 0.1; done

# twm places windows itself and only needs the server's built-in font.
cat > "$work/twmrc" <<'EOF'
RandomPlacement
UsePPosition "on"
NoTitle
TitleFont "fixed"
ResizeFont "fixed"
MenuFont "fixed"
IconFont "fixed"
IconManagerFont "fixed"
EOF
twm -f "$work/twmrc" >/dev/null 2>&1 &
pids+=($!)

ticks_per_second=$(getconf CLK_TCK)
cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }

# Share of one core used by process $1 over $seconds, as a percentage.
measure() {
  local pid=$1 before after
  before=$(cpu_ticks "$pid")
  sleep "$seconds"
  after=$(cpu_ticks "$pid")
  awk -v t=$((after - before)) -v hz="$ticks_per_second" -v s="$seconds" 'BEGIN { printf "%.1f", 100 * t / (hz * s) }'
}

# Starts the game with renderer $1 on a fresh data folder; prints its pid once its window is up.
start_game() {
  local data="$work/data-$1"
  mkdir -p "$data"
  "$program" --renderer "$1" --data-dir "$data" >"$work/game-$1.log" 2>&1 &
  local pid=$!
  for _ in $(seq 100); do
    xdotool search --pid "$pid" >/dev/null 2>&1 && break
    sleep 0.1
  done
  sleep 2  # past loading
  echo "$pid"
}

stop_game() { kill "$1" 2>/dev/null || true; wait "$1" 2>/dev/null || true; }

pid=$(start_game auto)
pids+=("$pid")
chosen=$(grep -oE 'OpenGL is .*|no graphics device.*' "$work/game-auto.log" | head -1 || true)
auto=$(measure "$pid")
window=$(xdotool search --pid "$pid" | head -1)
xdotool windowminimize "$window"
sleep 1
minimised=$(measure "$pid")
stop_game "$pid"

pid=$(start_game gl)
pids+=("$pid")
gl=$(measure "$pid")
stop_game "$pid"

echo "idle game, ${seconds} s each, share of one core (${chosen:-renderer choice not logged}):"
echo "  --renderer auto: ${auto} % (goal <= 25 %)   --renderer gl: ${gl} %   auto minimised: ${minimised} % (goal <= 2 %)"
awk -v a="$auto" -v g="$gl" 'BEGIN { if (a > 0) printf "  gl / auto ratio: %.1f\n", g / a }'
