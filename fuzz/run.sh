#!/usr/bin/env bash
# Builds the libFuzzer targets with clang in build-fuzz/ and runs each one for
# a bounded time: bash fuzz/run.sh [seconds per target, default 60].
# bash fuzz/run.sh --build only builds them (the test run builds them early,
# beside other tests).
# Exits non-zero when any target finds a crash, a leak, undefined behaviour,
# a time-out or an out-of-memory input; the inputs are kept in
# build-fuzz/findings/.
set -euo pipefail
seconds="${1:-60}"
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$root/build-fuzz"

CC=clang CXX=clang++ cmake -S "$root" -B "$build" -DVOREX_FUZZ=ON -DVOREX_TESTS=OFF -DVOREX_BENCH=OFF \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
targets=(picture_fuzz asc_fuzz catalogue_fuzz)
cmake --build "$build" -j2 --target "${targets[@]}"
[ "$seconds" != --build ] || exit 0

work="$(mktemp -d /tmp/vorex-fuzz-run-XXXXXX)"
trap 'rm -rf "$work"' EXIT
bash "$root/fuzz/seeds.sh" "$work/seeds"
findings="$build/findings"
mkdir -p "$findings"

# One target a core at once: each still gets its whole time.
fuzz_one() {
  local target=$1 name="${1%_fuzz}"
  mkdir -p "$work/corpus/$name"
  local result=0
  "$build/fuzz/$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=8192 \
    -print_final_stats=1 -artifact_prefix="$findings/$name-" \
    "$work/corpus/$name" "$work/seeds/$name" 2>"$work/$name.log" || result=$?
  echo "$result" > "$work/$name.status"
}
cores=$(nproc)
running=0
for target in "${targets[@]}"; do
  echo "== $target: ${seconds}s"
  fuzz_one "$target" &
  running=$((running + 1))
  if [ "$running" -ge "$cores" ]; then
    wait -n || true
    running=$((running - 1))
  fi
done
wait

status=0
for target in "${targets[@]}"; do
  name="${target%_fuzz}"
  if [ "$(cat "$work/$name.status" 2>/dev/null)" != 0 ]; then
    status=1
    echo "== $target found a fault; input kept in $findings/"
    grep -E "ERROR|SUMMARY|runtime error|Test unit written" "$work/$name.log" || tail -n 40 "$work/$name.log"
  else
    echo "== $target:"
    grep -E "stat::number_of_executed_units|stat::peak_rss_mb" "$work/$name.log" || true
  fi
done
if [ "$status" -eq 0 ]; then echo "fuzzing: no findings"; fi
exit "$status"
