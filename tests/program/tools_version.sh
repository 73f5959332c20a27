#!/usr/bin/env bash
# Every tool prints the one version of the project, from the project() line of
# the top CMakeLists.txt, for --version and exits 0 without doing anything else.
set -u
bin="${VOREX_BINARY_DIR:?}"
src="${VOREX_SOURCE_DIR:?}"
passed=0
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1

version=$(sed -n 's/^project(vorex VERSION \([0-9][0-9.]*\) .*/\1/p' "$src/CMakeLists.txt")
[ -n "$version" ] || fail "no version in the project() line"
for tool in tools/capture/vorexcap tools/datagen/vorexdata tools/frames/vorexframes bench/vorexbench; do
  name=$(basename "$tool")
  # A build configured without benchmarks has no vorexbench; every other
  # tool is always built.
  if [ "$name" = vorexbench ] && grep -q '^VOREX_BENCH:BOOL=OFF$' "$bin/CMakeCache.txt"; then
    continue
  fi
  output=$("$bin/$tool" --version 2>&1)
  status=$?
  if [ "$status" -eq 0 ] && [ "$output" = "$name $version" ]; then
    passed=$((passed + 1))
  else
    fail "$name --version: status $status, printed '$output'"
  fi
done
[ -z "$(ls -A "$work")" ] || fail "a tool wrote files for --version: $(ls -A "$work")"

echo "$passed passed, $failures failed"
[ "$failures" -eq 0 ]
