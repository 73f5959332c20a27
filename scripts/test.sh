#!/usr/bin/env bash
# Sets everything up, then builds and runs every test: the normal build, the
# browser page, the Windows zip under Wine, the whole suite again under
# AddressSanitizer and UndefinedBehaviorSanitizer, and a bounded fuzzing run
# of the file readers.
# VOREX_QUICK=1 runs only the normal build's tests without the soak.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
cd "$here"
# Each stage's heading says when it began, for the run's time.
stage() { echo "=== $1 (at $((SECONDS / 60)) min $((SECONDS % 60)) s)"; }
stage "set-up"
bash scripts/setup.sh test

status=0
if [ "${VOREX_QUICK:-0}" = 1 ]; then
  ctest --test-dir build --output-on-failure -j2 -LE soak || status=1
  exit $status
fi

# The Windows zip, the sanitizer build and the fuzzing targets are compiled
# beside the release tests and the browser tests, on the processor time
# those leave idle: at the lowest priority, each in a session of its own
# whose scheduling group (Linux's autogroup) has the lowest priority too, so
# the tests run as on a quiet machine. The tests of each wait for its build.
in_background() {
  local log="$1"
  shift
  setsid bash -c '{ echo 19 > /proc/self/autogroup; } 2> /dev/null; exec nice -n 19 "$@"' background "$@" \
    > "$log" 2>&1 < /dev/null &
  background+=($!)
}
# Each is a process group of its own: an interrupted run stops them too.
background=()
trap 'for pid in "${background[@]}"; do kill -- "-$pid" 2> /dev/null || true; done' EXIT
logs="$here/build-logs"
rm -rf "$logs"
mkdir -p "$logs"
# built NAME PID: waits for the build, and says whether it succeeded; a
# failed one's log ends the stage's output.
built() {
  local result=0
  wait "$2" || result=$?
  [ "$result" = 0 ] && return 0
  tail -60 "$logs/$1.log"
  echo "the $1 failed"
  echo "0 passed, 1 failed"
  return 1
}

# The libraries the zip is built on, made from Debian's sources, are kept
# outside the checkout: a fresh clone builds them again only when their
# sources, flags or compilers have changed.
export VOREX_WINDOWS_DEPS="${VOREX_WINDOWS_DEPS:-${XDG_CACHE_HOME:-$HOME/.cache}/vorex/windows-deps}"
in_background "$logs/Windows build.log" env VOREX_SET_UP=1 bash platforms/windows/build.sh
windows_build=$!
# -O1 and line tables only: all the sanitizers' reports need (a stack of
# functions, files and lines), in about half the compile time of -O2 -g.
sanitized_flags="-O1 -g1 -DNDEBUG"
cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVOREX_SANITIZE=ON -DVOREX_BENCH=OFF \
  -DCMAKE_C_FLAGS_RELWITHDEBINFO="$sanitized_flags" -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="$sanitized_flags" \
  > "$logs/sanitizer configure.log" || { cat "$logs/sanitizer configure.log"; exit 1; }
in_background "$logs/sanitizer build.log" cmake --build build-asan -j"$(nproc)"
sanitizer_build=$!
in_background "$logs/fuzzing build.log" bash fuzz/run.sh --build
fuzzing_build=$!

stage "tests: release build"
ctest --test-dir build --output-on-failure -j2 || status=1

stage "browser tests"
if bash platforms/web/build.sh build; then
  bash platforms/web/tests/run.sh build build-web || status=1
else
  echo "the web page did not build"
  echo "0 passed, 1 failed"
  status=1
fi

stage "Windows tests"
if built "Windows build" "$windows_build"; then
  grep '^===' "$logs/Windows build.log"
  bash platforms/windows/tests/run.sh build build-win || status=1
else
  status=1
fi

stage "tests: sanitizer build"
sanitizer_built=0
built "sanitizer build" "$sanitizer_build" || sanitizer_built=1
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:strict_string_checks=1:detect_stack_use_after_return=1:verify_asan_link_order=0"
export LSAN_OPTIONS="suppressions=$here/tests/support/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
# The package tests build and check the release package, the same in both
# passes: they run once, above. The whole programs run with the leak check
# too: a leak of the project's own ends a run with a report on standard
# error, which fails its test (program_leak_check shows one caught). The
# whole-timeline picture comparisons and the house rules (which configure
# builds of their own) run once too, in the release pass.
if [ "$sanitizer_built" = 0 ]; then
  ctest --test-dir build-asan --output-on-failure -j2 -LE 'package|timeline_pictures|house' || status=1
else
  status=1
fi

stage "fuzzing the readers"
if built "fuzzing build" "$fuzzing_build"; then
  bash fuzz/run.sh "${VOREX_FUZZ_SECONDS:-60}" || status=1
else
  status=1
fi

stage "end"
exit $status
