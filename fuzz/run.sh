#!/usr/bin/env bash
# Builds the reply-reader fuzz targets with clang in their own build folder and runs each for a
# bounded time (default 10 s) on a copy of the seed corpus. Exits 77 (skipped) without clang.
#   fuzz/run.sh [BUILD_DIR] [SECONDS]
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
build="${1:-$here/../build-fuzz}"
seconds="${2:-10}"
if ! command -v clang++ >/dev/null 2>&1; then
  echo "fuzz: clang++ not found; skipped"
  exit 77
fi
generator=()
command -v ninja >/dev/null 2>&1 && generator=(-G Ninja)
CC=clang CXX=clang++ cmake -S "$here" -B "$build" "${generator[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j 4 >/dev/null
for target in coupon_reply list_reply click_reply reward_reply; do
  corpus="$build/corpus/$target"
  mkdir -p "$corpus"
  cp -n "$here/corpus/$target/"* "$corpus/" 2>/dev/null || true
  echo "fuzz: $target for ${seconds} s"
  status=0
  "$build/fuzz_$target" -max_total_time="$seconds" -max_len=4096 -print_final_stats=1 \
    -artifact_prefix="$build/$target-" "$corpus" >"$build/$target.log" 2>&1 || status=$?
  grep -E 'stat::number_of_executed_units|ERROR|SUMMARY|deadly' "$build/$target.log" || true
  if [[ $status -ne 0 ]]; then
    echo "fuzz: $target failed (status $status); see $build/$target.log and $build/$target-*"
    exit 1
  fi
done
echo "fuzz: all targets ran clean"
