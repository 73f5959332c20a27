#!/usr/bin/env bash
# Sets everything up, then builds and runs every test: the normal build, the
# browser page, the Windows zip under Wine, the whole suite again under
# AddressSanitizer and UndefinedBehaviorSanitizer, and a bounded fuzzing run
# of the file readers.
# VOREX_QUICK=1 runs only the normal build's tests without the soak.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
cd "$here"
bash scripts/setup.sh test

status=0
if [ "${VOREX_QUICK:-0}" = 1 ]; then
  ctest --test-dir build --output-on-failure -j2 -LE soak || status=1
  exit $status
fi

echo "=== tests: release build"
ctest --test-dir build --output-on-failure -j2 || status=1

echo "=== browser tests"
if bash platforms/web/build.sh build; then
  bash platforms/web/tests/run.sh build build-web || status=1
else
  echo "the web page did not build"
  echo "0 passed, 1 failed"
  status=1
fi

echo "=== Windows tests"
if bash platforms/windows/build.sh; then
  bash platforms/windows/tests/run.sh build build-win || status=1
else
  echo "the Windows zip did not build"
  echo "0 passed, 1 failed"
  status=1
fi

echo "=== tests: sanitizer build"
cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVOREX_SANITIZE=ON -DVOREX_BENCH=OFF
cmake --build build-asan -j"$(nproc)"
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:strict_string_checks=1:detect_stack_use_after_return=1:verify_asan_link_order=0"
export LSAN_OPTIONS="suppressions=$here/tests/support/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
# The package tests build and check the release package, the same in both
# passes: they run once, above. The whole programs run with the leak check
# too: a leak of the project's own ends a run with a report on standard
# error, which fails its test (program_leak_check shows one caught). The
# whole-timeline picture comparisons and the house rules (which configure
# builds of their own) run once too, in the release pass.
ctest --test-dir build-asan --output-on-failure -j2 -LE 'package|timeline_pictures|house' || status=1

if [ -f fuzz/run.sh ]; then
  echo "=== fuzzing the readers"
  bash fuzz/run.sh "${VOREX_FUZZ_SECONDS:-60}" || status=1
fi

exit $status
