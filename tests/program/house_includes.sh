#!/usr/bin/env bash
# The house rule: the tree's includes point down, and the checker really
# refuses an include that points up or sideways, or a file that shares its
# name with another host's file.
set -u
src="${VOREX_SOURCE_DIR:?}"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

(cd "$src" && bash scripts/check-includes.sh) > "$work/tree.txt" 2>&1 ||
  fail "the tree breaks the rule: $(cat "$work/tree.txt")"

# A small tree of its own (not a git checkout) for each case: the file, what
# it includes, and whether the checker must refuse it.
cases=(
  "effects/swarm.cpp|core/demo_state.h|pass"
  "timeline/timeline.cpp|effects/swarm.h|pass"
  "platforms/linux/x.cpp|host/shared/display.h|pass"
  "platforms/linux/x.cpp|platforms/windows/w.h|refuse"
  "host/shared/h.cpp|host/glut/frame_cycle.h|refuse"
  "timeline/t.cpp|measure/scene_rows.h|refuse"
  "tools/datagen/d.cpp|timeline/scene_table.h|pass"
  "tools/datagen/d.cpp|effects/swarm.h|refuse"
  "effects/swarm.cpp|host/shared/display.h|refuse"
  "core/demo_state.cpp|assets/picture.h|refuse"
  "assets/picture.cpp|audio/audio.h|refuse"
  "platforms/web/page.cpp|host/desktop/data_folder.h|refuse"
  "tools/capture/c.cpp|tools/frames/frame_dump.h|refuse"
  "bench/b.cpp|platforms/linux/l.h|refuse"
  "timeline/timeline.cpp|../host/shared/display.h|refuse"
  "host/picture/p.cpp|host/shared/display.h|refuse"
  "host/picture/p.cpp|host/player/player.h|refuse"
  "host/shared/s.cpp|host/player/player.h|refuse"
  "host/player/p.cpp|host/picture/present.h|pass"
  "host/player/p.cpp|host/glut/frame_cycle.h|refuse"
  "tests/support/s.cpp|core/platform.h|pass"
)
for c in "${cases[@]}"; do
  IFS='|' read -r file target want <<< "$c"
  tree="$work/tree-$RANDOM$RANDOM"
  mkdir -p "$tree/scripts" "$tree/cmake" "$tree/$(dirname "$file")"
  cp "$src/scripts/check-includes.sh" "$tree/scripts/"
  cp "$src/cmake/rooms.txt" "$tree/cmake/"
  printf '#include <vector>\n#include "%s"\n' "$target" > "$tree/$file"
  if (cd "$tree" && bash scripts/check-includes.sh) > "$tree/out.txt" 2>&1; then
    [ "$want" = pass ] || fail "$file including $target was let through"
  else
    [ "$want" = refuse ] || fail "$file including $target was refused: $(cat "$tree/out.txt")"
    [ "$want" = refuse ] && ! grep -q "^$file:2: includes \"$target\"" "$tree/out.txt" &&
      fail "the refusal of $file does not name the include: $(cat "$tree/out.txt")"
  fi
done

# Two files of the same name in different host folders.
tree="$work/names"
mkdir -p "$tree/scripts" "$tree/cmake" "$tree/host/shared" "$tree/platforms/web"
cp "$src/scripts/check-includes.sh" "$tree/scripts/"
cp "$src/cmake/rooms.txt" "$tree/cmake/"
: > "$tree/host/shared/display.cpp"
: > "$tree/platforms/web/display.cpp"
if (cd "$tree" && bash scripts/check-includes.sh) > "$tree/out.txt" 2>&1; then
  fail "two display.cpp files were let through"
else
  grep -q "same name.*display.cpp" "$tree/out.txt" || fail "the refusal does not name display.cpp: $(cat "$tree/out.txt")"
fi

echo "$failures failures"
[ "$failures" -eq 0 ]
