#!/usr/bin/env bash
# Plays three seeds of a campaign with each autoplayer strategy in parallel, each into its own CSV
# folder, and a third kind of run that spends until day BALANCE_STOP_DAY and then only answers
# until day BALANCE_STOP_UNTIL (how an army fares without spending); then draws the
# plots and the page that shows them:
#   scripts/balance.sh [BUILD_DIR]     (BALANCE_DAYS, default 100; BALANCE_SEEDS, default "1 2 3";
#                                       BALANCE_STOP_DAY, default 40; BALANCE_STOP_UNTIL, default 60)
# The runs and plots go to BUILD_DIR/balance/, which is emptied first.
set -euo pipefail

build=${1:-build}
days=${BALANCE_DAYS:-100}
seeds=${BALANCE_SEEDS:-1 2 3}
stop_day=${BALANCE_STOP_DAY:-40}
stop_until=${BALANCE_STOP_UNTIL:-60}
out="$build/balance"
player="$build/frostdig_autoplay"
[[ -x "$player" ]] || { echo "balance: $player is missing (make build first)" >&2; exit 1; }

bash "$(dirname "$0")/install-balance-deps.sh"
rm -rf "$out"
mkdir -p "$out"

started=$SECONDS
pids=()
names=()
for strategy in answers spender; do
  for seed in $seeds; do
    name="$strategy-seed$seed"
    "$player" --days "$days" --seed "$seed" --strategy "$strategy" --csv "$out/$name" \
      --assets "$build/assets" >"$out/$name.log" 2>&1 &
    pids+=($!)
    names+=("$name")
  done
done
for seed in $seeds; do
  name="stopped-seed$seed"
  "$player" --days "$stop_until" --seed "$seed" --strategy spender --spend-until "$stop_day" \
    --csv "$out/$name" --assets "$build/assets" >"$out/$name.log" 2>&1 &
  pids+=($!)
  names+=("$name")
done
failed=0
for i in "${!pids[@]}"; do
  if wait "${pids[$i]}"; then
    echo "balance: ${names[$i]}: $(head -n 1 "$out/${names[$i]}.log")"
  else
    echo "balance: ${names[$i]} FAILED (see $out/${names[$i]}.log)" >&2
    failed=1
  fi
done
echo "balance: campaigns played in $((SECONDS - started)) s"
[[ $failed -eq 0 ]] || exit 1

# Debian's interpreter, where python3-matplotlib is installed (an interpreter earlier on the PATH may lack it).
/usr/bin/python3 "$(dirname "$0")/../tools/balance/plot.py" "$out"
echo "balance: open $out/index.html"
