#!/usr/bin/env bash
# The architecture page describes the house as the one list of rooms has it:
# every room of cmake/rooms.txt, in its order, and no other; and the check
# really refuses a page that misses a room, names one that is not there or
# lists them out of order.
set -u
src="${VOREX_SOURCE_DIR:?}"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# The rooms of the list, and the rooms the page's map names (its indented
# lines that start with a folder), each in order.
listed() { grep -vE '^[[:space:]]*(#|$)' "$1" | awk '{ print $1 }'; }
mapped() { sed -nE 's|^    ([a-z][a-z/]*)/ .*|\1|p' "$1"; }
same_rooms() { diff <(listed "$1") <(mapped "$2"); }

same_rooms "$src/cmake/rooms.txt" "$src/docs/architecture.md" > "$work/diff.txt" ||
  fail "docs/architecture.md and cmake/rooms.txt differ (< the list, > the page): $(cat "$work/diff.txt")"
[ "$(listed "$src/cmake/rooms.txt" | wc -l)" -ge 20 ] || fail "the list of rooms is not read: $(listed "$src/cmake/rooms.txt")"

# Pages planted wrong: a room left out, one that is not in the list, two in
# the wrong order.
sed '/^    host\/player\/ /d' "$src/docs/architecture.md" > "$work/missing.md"
sed 's|^    host/player/ |    host/players/|' "$src/docs/architecture.md" > "$work/renamed.md"
awk '/^    effects\/ /{ held = $0; next } /^    audio\/ /{ print; print held; next } { print }' \
  "$src/docs/architecture.md" > "$work/swapped.md"
for page in missing renamed swapped; do
  cmp -s "$work/$page.md" "$src/docs/architecture.md" && fail "the planted page $page is the page itself"
  same_rooms "$src/cmake/rooms.txt" "$work/$page.md" > /dev/null && fail "the $page page was let through"
done

echo "$failures failures"
[ "$failures" -eq 0 ]
