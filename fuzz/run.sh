#!/usr/bin/env bash
# Builds the fuzz targets (reply readers, image decoder) with clang in their own build folder and
# runs each for a bounded time (default 10 s) on a copy of the seed corpus. An input that runs
# longer than the hang time-out (default 5 s) fails the target as a crash does. Exits 77
# (skipped) without clang.
#   fuzz/run.sh [BUILD_DIR] [SECONDS] [HANG_SECONDS] [TARGET...]   (default: every target)
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
build="${1:-$here/../build-fuzz}"
seconds="${2:-10}"
hang="${3:-5}"
targets=("${@:4}")
[[ ${#targets[@]} -gt 0 ]] || targets=(coupon_reply list_reply click_reply reward_reply image_decoder)
if ! command -v clang++ >/dev/null 2>&1; then
  echo "fuzz: clang++ not found; skipped"
  exit 77
fi
generator=()
command -v ninja >/dev/null 2>&1 && generator=(-G Ninja)
CC=clang CXX=clang++ cmake -S "$here" -B "$build" "${generator[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j 4 --target "${targets[@]/#/fuzz_}" >/dev/null
for target in "${targets[@]}"; do
  corpus="$build/corpus/$target"
  mkdir -p "$corpus"
  cp -n "$here/corpus/$target/"* "$corpus/" 2>/dev/null || true
  echo "fuzz: $target for ${seconds} s"
  status=0
  "$build/fuzz_$target" -max_total_time="$seconds" -timeout="$hang" -max_len=4096 -print_final_stats=1 \
    -artifact_prefix="$build/$target-" "$corpus" >"$build/$target.log" 2>&1 || status=$?
  grep -E 'stat::number_of_executed_units|ERROR|SUMMARY|deadly|timeout' "$build/$target.log" || true
  if [[ $status -ne 0 ]]; then
    echo "fuzz: $target failed (status $status); see $build/$target.log and $build/$target-*"
    exit 1
  fi
done
echo "fuzz: ${targets[*]} ran clean"
