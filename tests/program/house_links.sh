#!/usr/bin/env bash
# The house rule for links: the tree's targets link down, in every
# configuration the build switches give, and the checker really refuses a
# planted link up, a link to a neighbour and an offscreen program that
# reaches GLUT.
set -u
src="${VOREX_SOURCE_DIR:?}"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# Every switch off in turn, and all on: each configures, and links down.
for switches in "" "-DVOREX_TOOLS=OFF" "-DVOREX_TESTS=OFF" "-DVOREX_BENCH=OFF" "-DVOREX_OFFSCREEN=OFF -DVOREX_TESTS=OFF -DVOREX_BENCH=OFF"; do
  build="$work/build-$(echo "x$switches" | tr -c 'a-zA-Z0-9' _)"
  # shellcheck disable=SC2086 # the switches are words
  if ! cmake -S "$src" -B "$build" -DCMAKE_BUILD_TYPE=Release $switches > "$build.log" 2>&1; then
    fail "configuring with '${switches:-every switch on}' failed: $(tail -5 "$build.log")"
    continue
  fi
  bash "$src/scripts/check-links.sh" "$build" > "$build.check" 2>&1 ||
    fail "with '${switches:-every switch on}' links run back up: $(cat "$build.check")"
  [ -z "$switches" ] && cp "$build.check" "$work/all-on.check" && dot_source="$build"
done
grep -q '^links point down: [1-9][0-9]* links checked$' "$work/all-on.check" 2> /dev/null ||
  fail "the checker did not report the links it checked: $(cat "$work/all-on.check" 2> /dev/null)"

# The whole build's graph, with one wrong link planted at a time.
printf '%s\n' 'set(GRAPHVIZ_GENERATE_PER_TARGET FALSE)' 'set(GRAPHVIZ_GENERATE_DEPENDERS FALSE)' \
  'set(GRAPHVIZ_EXTERNAL_LIBS FALSE)' > "$dot_source/CMakeGraphVizOptions.cmake"
(cd "$work" && cmake --graphviz="$work/links.dot" "$dot_source" > /dev/null 2>&1) || fail "no graph written"
node() { sed -nE "s/^ *\"(node[0-9]+)\" \[ label = \"$1\".*/\1/p" "$work/links.dot"; }
cases=(
  "vorex_assets|vorex_timeline|vorex_assets (assets) links vorex_timeline (timeline), a floor above it"
  "vorex_picture|vorex_measure|vorex_picture (host/picture) links vorex_measure (measure), a neighbour on its floor"
  "vorexcap|vorexframes|vorexcap (tools/capture) links vorexframes (tools/frames), a neighbour on its floor"
  "vorex_core|vorex_linux|vorex_core (core) links vorex_linux (platforms/linux), a floor above it"
  "vorex_offscreen|vorex_glut|vorex_offscreen reaches vorex_glut, which an offscreen program never needs"
)
for c in "${cases[@]}"; do
  IFS='|' read -r from to want <<< "$c"
  a=$(node "$from") b=$(node "$to")
  [ -n "$a" ] && [ -n "$b" ] || { fail "no $from or $to in the graph"; continue; }
  { sed '$d' "$work/links.dot"; echo "    \"$a\" -> \"$b\""; echo "}"; } > "$work/planted.dot"
  if bash "$src/scripts/check-links.sh" --dot "$work/planted.dot" > "$work/out.txt" 2>&1; then
    fail "$from linking $to was let through"
  else
    grep -qF "$want" "$work/out.txt" || fail "the refusal of $from -> $to does not say '$want': $(cat "$work/out.txt")"
  fi
done

# A target the table does not know is named, not passed over.
{ sed '$d' "$work/links.dot"; echo '    "node9999" [ label = "vorex_stranger", shape = octagon ];'; echo "}"; } > "$work/planted.dot"
if bash "$src/scripts/check-links.sh" --dot "$work/planted.dot" > "$work/out.txt" 2>&1; then
  fail "a target without a room was let through"
else
  grep -q "vorex_stranger has no room" "$work/out.txt" || fail "the refusal does not name vorex_stranger: $(cat "$work/out.txt")"
fi

echo "$failures failures"
[ "$failures" -eq 0 ]
