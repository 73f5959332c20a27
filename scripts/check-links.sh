#!/usr/bin/env bash
# Checks the house rule for links, as check-includes.sh does for includes:
# every target links only targets of its own room or of a floor below it,
# never one above and never a neighbour on its own floor. Reads the link
# graph CMake writes of a configured build folder (cmake --graphviz).
#   check-links.sh BUILD_FOLDER     the build's own graph
#   check-links.sh --dot FILE       a graph already written (the tests plant some)
# Exits 1 and names every offending link and every target without a room.
set -euo pipefail

# Each target's room and the room's floor, from the one list of rooms
# (cmake/rooms.txt beside this script's folder); a target named by a pattern
# ("*_test") is matched by its kind.
rooms_file="$(dirname "$0")/../cmake/rooms.txt"
[ -f "$rooms_file" ] || { echo "no $rooms_file"; exit 2; }
declare -A room_of=()
patterns=()
while read -r room floor _ _ targets; do
  IFS=, read -ra listed <<< "$targets"
  for target in "${listed[@]}"; do
    [ "$target" = - ] && continue
    case "$target" in
      *'*'*) patterns+=("$target|$room $floor") ;;
      *) room_of[$target]="$room $floor" ;;
    esac
  done
done < <(grep -vE '^[[:space:]]*(#|$)' "$rooms_file")
room() {
  if [ -n "${room_of[$1]+set}" ]; then
    echo "${room_of[$1]}"
    return
  fi
  local entry
  for entry in "${patterns[@]}"; do
    # shellcheck disable=SC2053 # the pattern is meant to match
    if [[ "$1" == ${entry%%|*} ]]; then
      echo "${entry#*|}"
      return
    fi
  done
  echo ""
}

case "${1:-}" in
  --dot) dot="${2:?a graph file}" ;;
  "" | -*)
    echo "usage: check-links.sh BUILD_FOLDER | --dot FILE"
    exit 2
    ;;
  *)
    build="$(realpath "$1")"
    [ -f "$build/CMakeCache.txt" ] || { echo "$build is not a configured build folder"; exit 2; }
    work=$(mktemp -d)
    trap 'rm -rf "$work"' EXIT
    # Only the whole graph, and only the project's own targets.
    printf '%s\n' 'set(GRAPHVIZ_GENERATE_PER_TARGET FALSE)' 'set(GRAPHVIZ_GENERATE_DEPENDERS FALSE)' \
      'set(GRAPHVIZ_EXTERNAL_LIBS FALSE)' > "$build/CMakeGraphVizOptions.cmake"
    (cd "$work" && cmake --graphviz="$work/links.dot" "$build" > "$work/cmake.log" 2>&1) ||
      { cat "$work/cmake.log"; exit 1; }
    dot="$work/links.dot"
    ;;
esac

# The graph's nodes (id to target name) and edges, without its legend.
declare -A name
while IFS='|' read -r id label; do
  name[$id]="$label"
done < <(sed -nE 's/^ *"(node[0-9]+)" \[ label = "([^"]+)".*/\1|\2/p' "$dot")

status=0
checked=0
for id in "${!name[@]}"; do
  target="${name[$id]}"
  # The sanitizer build's hooks go into every program by design.
  [ "$target" = vorex_sanitizer_hooks ] && continue
  if [ -z "$(room "$target")" ]; then
    echo "the target $target has no room in cmake/rooms.txt"
    status=1
  fi
done
while IFS='|' read -r from to; do
  a="${name[$from]:-}" b="${name[$to]:-}"
  [ -n "$a" ] && [ -n "$b" ] || continue
  [ "$a" = vorex_sanitizer_hooks ] || [ "$b" = vorex_sanitizer_hooks ] && continue
  read -r room_a floor_a <<< "$(room "$a")"
  read -r room_b floor_b <<< "$(room "$b")"
  [ -n "${room_a:-}" ] && [ -n "${room_b:-}" ] || continue
  checked=$((checked + 1))
  if [ "$room_a" != "$room_b" ] && [ "$floor_a" -le "$floor_b" ]; then
    how=$([ "$floor_a" = "$floor_b" ] && echo "a neighbour on its floor" || echo "a floor above it")
    echo "$a ($room_a) links $b ($room_b), $how"
    status=1
  fi
done < <(sed -nE 's/^ *"(node[0-9]+)" -> "(node[0-9]+)".*/\1|\2/p' "$dot")

# What the offscreen host and the programs on it never reach, by any path:
# GLUT's frame cycle and the desktop programs' host.
declare -A edges
while IFS='|' read -r from to; do
  edges[$from]+=" $to"
done < <(sed -nE 's/^ *"(node[0-9]+)" -> "(node[0-9]+)".*/\1|\2/p' "$dot")
for id in "${!name[@]}"; do
  case "${name[$id]}" in
    vorex_offscreen | vorexcap | vorexbench | *_bench) ;;
    *) continue ;;
  esac
  seen=" $id " todo="$id"
  while [ -n "$todo" ]; do
    set -- $todo
    todo="${*:2}"
    for next in ${edges[$1]:-}; do
      case "$seen" in *" $next "*) continue ;; esac
      seen+="$next "
      todo+=" $next"
      case "${name[$next]}" in
        vorex_glut | vorex_desktop | vorex_linux)
          echo "${name[$id]} reaches ${name[$next]}, which an offscreen program never needs"
          status=1
          ;;
      esac
    done
  done
done

[ "$status" = 0 ] && echo "links point down: $checked links checked"
exit $status
