#!/usr/bin/env bash
# Checks the house rule that includes point down: every file includes only
# headers of its own room or of the rooms below it, never one above or of a
# neighbour (a tool never reaches into another tool, a host never into
# another host). Also checks that no two source files of the show's rooms
# share a name, so no host's file can stand in for another's by its name.
# Exits 1 and names every offending include.
set -euo pipefail
cd "$(dirname "$0")/.."

# The rooms under everything else: the show itself, without an audio back end.
show="core assets effects timeline audio"
declare -A may=(
  [core]="core"
  [assets]="core assets"
  [effects]="core assets effects"
  [timeline]="core assets effects timeline"
  [audio]="core assets audio"
  [audio/sdl]="core assets audio audio/sdl"
  [measure]="core assets effects timeline measure"
  [measure/sdl]="core assets audio audio/sdl measure measure/sdl"
  [host/shared]="$show host/shared"
  [host/glut]="$show host/shared host/glut"
  [host/desktop]="$show host/shared host/glut host/desktop"
  [platforms/linux]="$show audio/sdl host/shared host/glut host/desktop platforms/linux"
  [platforms/linux/offscreen]="$show host/shared platforms/linux/offscreen"
  [platforms/windows]="$show audio/sdl host/shared host/glut host/desktop platforms/windows"
  [platforms/web]="$show host/shared host/glut measure platforms/web"
  [tools/shared]="tools/shared"
  [tools/datagen]="core timeline tools/datagen tools/shared"
  [tools/frames]="$show host/shared platforms/linux/offscreen tools/frames"
  [tools/capture]="$show host/shared platforms/linux/offscreen tools/shared tools/capture"
  [bench]="$show host/shared platforms/linux/offscreen measure measure/sdl bench"
)

# The room a file lives in: its folder; the tests, the fuzz targets and the
# page's stand-in for the freeglut header answer to no rule.
room_of() {
  case "$1" in
    tests/* | fuzz/* | platforms/*/tests/* | platforms/web/include/*) echo "" ;;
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
    echo "$file: the room $room has no rule in scripts/check-includes.sh"
    status=1
    continue
  fi
  while IFS=: read -r line target; do
    checked=$((checked + 1))
    # A bare name is a header beside the file.
    [[ "$target" == */* ]] || continue
    target_room="${target%/*}"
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
