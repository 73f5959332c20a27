#!/usr/bin/env bash
# Checks the house rule that includes point down: every file includes only
# headers of its own room or of the rooms below it, never one above or of a
# neighbour (a tool never reaches into another tool, a host never into
# another host). Also checks that no two source files of the show's rooms
# share a name, so no host's file can stand in for another's by its name.
# Exits 1 and names every offending include.
set -euo pipefail
cd "$(dirname "$0")/.."

# Each room's rule, from the one list of rooms: the rooms whose headers it
# may include besides its own ("show" stands for the show's own rooms, "*"
# for any).
rooms_file=cmake/rooms.txt
[ -f "$rooms_file" ] || { echo "no $rooms_file"; exit 2; }
show=$(awk '!/^#/ && NF && $3 == "show" { printf "%s ", $1 }' "$rooms_file")
declare -A may=()
while read -r room _ _ includes _; do
  list="$room"
  if [ "$includes" = "*" ]; then
    list="*"
  elif [ "$includes" != "-" ]; then
    IFS=, read -ra others <<< "$includes"
    for other in "${others[@]}"; do
      [ "$other" = show ] && other="$show"
      list+=" $other"
    done
  fi
  may[$room]="$list"
done < <(grep -vE '^[[:space:]]*(#|$)' "$rooms_file")

# The room a file lives in: its folder; a platform's tests and the page's
# stand-in for the freeglut header answer to no rule, and every folder
# inside the tests and the fuzz targets is theirs.
room_of() {
  case "$1" in
    platforms/*/tests/* | platforms/web/include/*) echo "" ;;
    tests/* | fuzz/*) echo "${1%%/*}" ;;
    */*) echo "${1%/*}" ;;
    *) echo "." ;;
  esac
}

# The tree's sources: git's list in a checkout, otherwise every file.
sources() {
  if git rev-parse --is-inside-work-tree > /dev/null 2>&1; then
    git ls-files --cached --others --exclude-standard -- "$@"
  else
    # A room that is not there has nothing to check.
    { find "$@" -type f 2> /dev/null || true; } | sed 's|^\./||'
  fi
}

status=0
checked=0
while IFS= read -r file; do
  room=$(room_of "$file")
  [ -n "$room" ] || continue
  if [ -z "${may[$room]+set}" ]; then
    echo "$file: the room $room is not in $rooms_file"
    status=1
    continue
  fi
  while IFS=: read -r line target; do
    checked=$((checked + 1))
    # A bare name is a header beside the file.
    [[ "$target" == */* ]] || continue
    target_room="${target%/*}"
    [ "${may[$room]}" = "*" ] && continue
    allowed=0
    for ok in ${may[$room]}; do
      [ "$ok" = "$target_room" ] && allowed=1
    done
    if [ "$allowed" = 0 ]; then
      echo "$file:$line: includes \"$target\" of $target_room, which $room may not include"
      status=1
    fi
  done < <(grep -n '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' "$file" | sed -E 's/^([0-9]+):.*"([^"]+)".*/\1:\2/')
done < <(sources . | grep -E '\.(h|cpp)$' | grep -vE '^(build|\.git)')

# No two sources of the show's rooms by the same name.
dupes=$(sources core assets effects timeline audio measure host platforms |
  { grep -E '\.(h|cpp)$' || true; } | { grep -v "/tests/" || true; } | xargs -r -n1 basename | sort | uniq -d)
if [ -n "$dupes" ]; then
  echo "files of the same name in the show's rooms: $dupes"
  status=1
fi

[ "$status" = 0 ] && echo "includes point down: $checked includes checked"
exit $status
