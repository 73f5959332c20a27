#!/usr/bin/env bash
# Every tool answers --help with its usage on standard output and status 0,
# and does nothing else (vorexdata makes no folder named --help).
set -u
bin="${VOREX_BINARY_DIR:?}"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

for tool in bench/vorexbench tools/capture/vorexcap tools/datagen/vorexdata tools/frames/vorexframes tools/docs/vorexdocs; do
  name=$(basename "$tool")
  # A build configured without benchmarks has no vorexbench; every other
  # tool is always built.
  if [ "$name" = vorexbench ] && grep -q '^VOREX_BENCH:BOOL=OFF$' "$bin/CMakeCache.txt"; then
    continue
  fi
  if [ ! -x "$bin/$tool" ]; then
    fail "$name is not built"
    continue
  fi
  "$bin/$tool" --help > out.txt 2> err.txt
  status=$?
  [ "$status" -eq 0 ] || fail "$name --help ended with status $status"
  head -n 1 out.txt | grep -q "^usage: $name" || fail "$name --help printed no usage: $(head -c 200 out.txt)"
  [ ! -s err.txt ] || fail "$name --help wrote to standard error: $(head -c 200 err.txt)"
  [ -z "$(ls -A | grep -v '^out.txt$\|^err.txt$')" ] || fail "$name --help left files: $(ls -A)"
done

echo "$((failures == 0 ? 1 : 0)) passed, $failures failed"
[ "$failures" -eq 0 ]
