#!/usr/bin/env bash
# vorexwin started from folders it cannot trust. Every picture, catalogue,
# script and mesh file of the first folder is broken in its own way (pixel
# depths 0, 8, 16; negative, zero and huge sizes; cut-short pixels; empty
# files; binary junk; a data.txt of 10 000 lines; script lines of one word;
# meshes with 50 objects, counts of 10^9, negative counts, corners outside the
# mesh, 10 000-character lines; names of 300 characters; music that is not an
# MP3; a named pipe and a link to /dev/zero). The second folder is empty, and
# in the third every file the show reads is a directory, a file it may not
# read, a named pipe or a link to a device.
#
# From each folder the program must run the whole show (clock sped up) and
# end with status 0, and end with status 0 on ESC, with nothing on standard
# error: no complaint of its own and no sanitizer report. The log must hold
# one line per file, each ending with its verdict.
set -u
bin="${VOREX_BINARY_DIR:?}"
source "${VOREX_SOURCE_DIR:?}/tests/support/waits.sh"
work=$(mktemp -d)
trap 'chmod -R u+rwx "$work" 2>/dev/null; rm -rf "$work"' EXIT
# A copy of the program with no data beside it: the build's own finds the
# data set in data/ beside it when the folder it starts in has none.
mkdir "$work/program" && cp "$bin/vorexwin" "$work/program/"
program="$work/program/vorexwin"
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# libfaketime goes into LD_PRELOAD ahead of a sanitizer build's runtime.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0"

# --- bytes -------------------------------------------------------------------

# A TGA header: width, height, depth (any integers, stored as the file would
# hold them), then optionally the image type (default 2) and the ID length.
tga_header() {
  local w=$(($1 & 0xFFFF)) h=$(($2 & 0xFFFF)) d=$(($3 & 0xFF)) type=${4:-2} id=${5:-0} header
  printf -v header '\\x%02x\\x00\\x%02x\\x00\\x00\\x00\\x00\\x00\\x00\\x00\\x00\\x00\\x%02x\\x%02x\\x%02x\\x%02x\\x%02x\\x00' \
    "$id" "$type" $((w & 255)) $((w >> 8)) $((h & 255)) $((h >> 8)) "$d"
  printf '%b' "$header"
}

# count bytes of one value (octal, as tr takes it)
fill() { head -c "$1" /dev/zero | tr '\0' "\\$2"; }

# count bytes of deterministic junk: every byte value, line breaks and NULs included
junk() {
  awk -v n="$1" -v seed="$2" 'BEGIN { x = seed; for (i = 0; i < n; i++) { x = (x * 1103515245 + 12345) % 2147483648; printf "%c", int(x / 65536) % 256 } }'
}

# A picture: header then count pixel bytes.
tga() { tga_header "$1" "$2" "$3" "${5:-2}" "${6:-0}"; fill "$4" 200; }

repeat() { awk -v n="$1" -v c="$2" 'BEGIN { s = ""; for (i = 0; i < n; i++) s = s c; printf "%s", s }'; }

# One well-formed mesh object: name, vertex count V, face count F. The faces
# go round the vertices (i, i+1, i+2 modulo V).
asc_object() {
  awk -v name="$1" -v v="$2" -v f="$3" 'BEGIN {
    printf "Named object: \"%s 0.5 0.4 0.3\nTri-mesh, Vertices: %d     Faces: %d\nVertex list:\n", name, v, f
    for (i = 0; i < v; i++) printf "Vertex %d:  X:%.2f     Y:%.2f     Z:%.2f\n", i, 100 * cos(i), 100 * sin(i), i % 7
    printf "Face list:\n"
    for (i = 0; i < f; i++) printf "Face %d:    A:%d B:%d C:%d AB:1 BC:1 CA:1\nSmoothing:  1\n", i, i % v, (i + 1) % v, (i + 2) % v
  }'
}

# --- the hostile folder -------------------------------------------------------

make_hostile() {
  local d="$1"
  mkdir -p "$d"
  cd "$d" || return

  # The 22 word pictures and the 7 scene pictures.
  tga 2 2 0 16 > txt_wel.tga                 # depth 0
  tga 4 4 8 16 > txt_come.tga                # depth 8
  tga 4 4 16 32 > txt_to.tga                 # depth 16
  tga -4 4 32 64 > txt_our.tga               # negative width
  tga 4 0 32 64 > txt_demo.tga               # zero height
  tga 32767 32767 32 64 > txt_for.tga        # huge, almost no pixels
  tga -32768 -32768 32 64 > txt_fimo.tga     # negative sizes whose product is huge
  tga 8 8 32 100 > txt_qo.tga                # 100 of 256 pixel bytes
  : > txt_from.tga                           # empty
  junk 4096 7 > txt_mib.tga                  # binary junk
  tga_header 8 8 32 | head -c 10 > txt_kelbo.tga # header cut short
  mkfifo txt_two.tga                         # a named pipe: opening it would wait for good
  tga 3 3 24 27 > txt_weeks.tga              # 24-bit rows of odd length
  tga 4 4 -1 64 > txt_of.tga                 # depth 255
  tga 4 4 33 66 > txt_hard.tga               # depth 33
  tga 8193 1 32 32772 > txt_work.tga         # wider than any texture we take
  tga 1 1 32 4 > txt_we.tga                  # one pixel
  tga 4 4 32 64 10 > txt_are.tga             # run-length type, packets cut short
  mkdir txt_tired.tga                        # a directory
  ln -s nowhere.tga txt_let.tga              # dangling link
  ln -s txt_us.tga txt_us.tga                # link to itself
  tga 2 2 32 16 > txt_sleep.tga && chmod 000 txt_sleep.tga # unreadable (unless root)
  tga 2 2 24 12 > light4.tga                 # 24-bit fountain sprite
  tga 8 8 16 128 > light3.tga                # 16-bit fountain sprite
  tga 32767 1 32 400 > mibkelbo.tga          # long and cut short
  { tga 1024 512 32 2097152; junk 4096 11; } > vorexm.tga # large, junk after the pixels
  tga 8192 8192 24 0 > greetsc.tga           # header only, 200 MB promised
  { tga_header 2 2 32 1 255; fill 16 100; } > tolv.tga # colour-mapped type, ID length set
  fill 300 12 > shout.tga                    # 300 line breaks
  tga 16 16 8 256 > cloud.tga                # read when the show starts
  mkdir vball.tga                            # read at 68 s

  # Mesh textures, named by the first objects of m_objects.asc.
  tga 4 4 8 16 > tex_00.tga
  mkdir tex_01.tga
  tga 2 2 24 12 > tex_02.tga
  junk 600 13 > tex_03.tga
  tga 8 8 16 128 > tex_04.tga

  # Mesh files, in model order.
  for i in $(seq 0 49); do asc_object "$(printf 'tex_%02d.tga' "$i")" 4 2; done > m_objects.asc
  {
    printf 'Named object: "huge.tga" 1 1 1\nTri-mesh, Vertices: 1000000000 Faces: 1000000000\nVertex list:\n'
    for i in $(seq 0 9); do printf 'Vertex %d: X:%d Y:1 Z:2\n' "$i" "$i"; done
    printf 'Face list:\n'
    for i in $(seq 0 9); do printf 'Face %d: A:0 B:1 C:2\n' "$i"; done
    printf 'Named object: "huger" 1 1 1\nTri-mesh, Vertices: 99999999999999999999999 Faces: 1e300\n'
  } > m_huge.asc
  {
    printf 'Named object: "neg" 0 0 0\nTri-mesh, Vertices: -5 Faces: -2147483649\nVertex list:\nVertex 0: X:1 Y:1 Z:1\n'
    printf 'Face list:\nFace 0: A:0 B:0 C:0\n'
    printf 'Named object: "half" 0 0 0\nTri-mesh, Vertices: -0.5 Faces: 3\nVertex list:\nFace list:\nFace 0: A:0 B:1 C:2\n'
  } > m_neg.asc
  {
    printf 'Named object: "range" 0.1 0.2 0.3\nTri-mesh, Vertices: 4 Faces: 9\nVertex list:\n'
    for i in 0 1 2 3; do printf 'Vertex %d: X:%d Y:%d Z:0\n' "$i" "$i" $((i * i)); done
    printf 'Face list:\n'
    printf 'Face 0: A:4 B:0 C:1\nFace 1: A:0 B:-1 C:1\nFace 2: A:0 B:1 C:2147483648\n'
    printf 'Face 3: A:1e12 B:0 C:1\nFace 4: A:nan B:0 C:1\nFace 5: A:0 B:1\n'
    printf 'Face 6: A:-0.9 B:1 C:2\nFace 7: A:0 B:1 C:3\nFace 8: C:-99999999999 B:0 A:1\n'
  } > m_range.asc
  {
    printf 'Named object: "%s" 1 1 1\n' "$(repeat 10000 w)"
    printf 'Tri-mesh, Vertices: 3 Faces: 2 %s\nVertex list:\n' "$(repeat 10000 ' 7')"
    printf 'Vertex 0: X:%s Y:0 Z:0\n' "$(repeat 10000 9)"
    printf '%s\n' "$(repeat 10000 'Vertex ')"
    printf 'Vertex 2: X:1 Y:2 Z:3 %s\n' "$(repeat 10000 u)"
    printf 'Face list:\nFace 0: %s A:0 B:1 C:2\n' "$(repeat 10000 x)"
    printf 'Face 1: A:%s B:1 C:2\n' "$(repeat 10000 1)"
  } > m_longline.asc
  for i in 0 1 2 3 4; do
    asc_object "lname$i-$(repeat 300 n)" 5 3 | sed "2,\$s/^Vertex 1: .*/Vertex 1: X:1 Y:$(repeat 300 2) Z:1/"
  done > m_longname.asc
  junk 8192 17 > m_junk.asc
  {
    asc_object full.tga 6000 6000
    asc_object second 3 1
    asc_object third 3 1
  } > m_full.asc
  : > m_empty.asc
  { asc_object trunc 8 4 | head -c 200; printf 'Vertex 3: X:1.0 Y:'; } > m_trunc.asc
  {
    printf 'Named object: "nan" nan inf -inf\nTri-mesh, Vertices: 6 Faces: 4\nVertex list:\n'
    printf 'Vertex 0: X:nan Y:0 Z:0\nVertex 1: X:inf Y:-inf Z:0\nVertex 2: X:1e300 Y:-1e300 Z:1e-320\n'
    printf 'Vertex 3: X:0x1p3 Y:3.4e38 Z:-3.4e38\nVertex 4: X: Y: Z:\nVertex 5:\n'
    printf 'Face list:\nFace 0: A:0 B:1 C:2\nFace 1: A:2 B:3 C:4\nFace 2: A:3 B:3 C:3\nFace 3: A:5 B:4 C:3\n'
    for i in 1 2 3 4; do asc_object "same$i" 3 2 | sed 's/X:[-0-9.]*     Y:[-0-9.]*     Z:[-0-9.]*/X:5 Y:5 Z:5/'; done
  } > m_nan.asc
  mkdir dir.asc
  ln -s /dev/zero m_zero.asc                 # never ends
  {
    printf 'Named object:\nTri-mesh,\nTri-mesh, Vertices:\nTri-mesh, Vertices: x Faces: y\n'
    printf 'Named object: "nocounts" 1\nTri-mesh, Faces: 2\nVertex list:\nFace list:\nFace 0: AB:1 BC:2 CA:0\nFace 1: A: B: C:\n'
  } > m_nocounts.asc
  awk 'BEGIN {
    srand(5)
    split("Named object:|Named object: \"k.tga\"|Tri-mesh, Vertices: |Tri-mesh, Vertices: 3 Faces: |Vertex |Vertex list:|Face list|Face |Face 0: A:|Smoothing:", k, "|")
    for (i = 0; i < 3000; i++) {
      printf "%s", k[1 + int(rand() * 10)]
      n = int(rand() * 6)
      for (j = 0; j < n; j++) printf "%s", substr("0123456789-.:ABCXYZ \t\"e", 1 + int(rand() * 24), 1 + int(rand() * 3))
      printf "\n"
    }
  }' > m_keywords.asc

  # Catalogue: data.txt names the script files; the first script holds one
  # word a line (just the mesh file, no position).
  printf '%s\n' m_objects.asc m_huge.asc m_neg.asc m_range.asc m_longline.asc m_longname.asc m_junk.asc \
    m_full.asc m_empty.asc m_trunc.asc m_nan.asc dir.asc m_zero.asc m_nocounts.asc m_keywords.asc > s_words.scr
  junk 2048 23 > s_junk.scr
  : > s_empty.scr
  awk 'BEGIN { for (i = 1; i <= 1000; i++) { for (j = 0; j < 300; j++) printf "m"; printf " m.tga 1 2 3 1e39 -nan %d\n", i } }' > s_long.scr
  # A name of 300 characters is read in pieces of 79: three scripts named by
  # 79 z's (one file), then the rest of it, which is a directory.
  : > "$(repeat 79 z)"
  mkdir "$(repeat 59 z).scr"
  {
    printf 's_words.scr and the rest of the line\ns_junk.scr\ns_empty.scr\ns_long.scr\n'
    printf '%s.scr\n' "$(repeat 296 z)"
    awk 'BEGIN { for (i = 7; i <= 10000; i++) if (i % 7 == 0) printf "\n"; else printf "filler%05d.scr %d\n", i, i }'
  } > data.txt

  { printf 'ID3\004\000\000\177\177\177\177'; junk 4096 29; } > vorexwav.mp3
  cd - > /dev/null || return
}

# Every file the show reads is a directory, a file it may not read, a named
# pipe or a link to a device.
make_unusable() {
  local d="$1" name i=0
  mkdir -p "$d"
  for name in txt_wel txt_come txt_to txt_our txt_demo txt_for txt_fimo txt_qo txt_from txt_mib txt_kelbo \
    txt_two txt_weeks txt_of txt_hard txt_work txt_we txt_are txt_tired txt_let txt_us txt_sleep \
    light4 light3 mibkelbo vorexm greetsc tolv shout cloud vball; do
    case $((i % 4)) in
      0) mkdir "$d/$name.tga" ;;
      1) tga 2 2 32 16 > "$d/$name.tga" && chmod 000 "$d/$name.tga" ;;
      2) mkfifo "$d/$name.tga" ;;
      *) ln -s /dev/urandom "$d/$name.tga" ;;
    esac
    i=$((i + 1))
  done
  mkdir "$d/data.txt"
  mkfifo "$d/vorexwav.mp3"
}

# --- runs -------------------------------------------------------------------

# Read at start-up, then cloud.tga as the show starts and vball.tga at 68 s.
startup_pictures="txt_wel txt_come txt_to txt_our txt_demo txt_for txt_fimo txt_qo txt_from txt_mib txt_kelbo
  txt_two txt_weeks txt_of txt_hard txt_work txt_we txt_are txt_tired txt_let txt_us txt_sleep
  light4 light3 mibkelbo vorexm greetsc tolv shout"

# As root every file is readable; the unreadable files are only unreadable
# to another user, who has a home of their own.
as_user=()
if [ "$(id -u)" -eq 0 ] && command -v setpriv > /dev/null; then
  chmod 755 "$work"
  mkdir "$work/home" && chown 65534:65534 "$work/home"
  as_user=(env "HOME=$work/home" setpriv --reuid=65534 --regid=65534 --clear-groups)
fi

# run NAME FOLDER SPEED [user]: the whole show, with the clock sped up.
run_show() {
  local name="$1" folder="$2" speed="$3" prefix=() started=$SECONDS
  [ "${4:-}" = user ] && prefix=("${as_user[@]}")
  (cd "$folder" && exec timeout 300 "${prefix[@]}" faketime -f "+0 x$speed" "$program") \
    > "$work/$name.log" 2> "$work/$name.err"
  local status=$?
  [ "$status" -ne 124 ] || fail "$name: the show did not end within 300 s"
  [ "$status" -eq 0 ] || fail "$name: the show ended with status $status"
  [ ! -s "$work/$name.err" ] || fail "$name: standard error: $(head -c 2000 "$work/$name.err")"
  echo "$name: status $status after $((SECONDS - started)) s"
}

# run_esc NAME FOLDER [user]: ESC once the show is running.
run_esc() {
  local name="$1" folder="$2" prefix=() started=$SECONDS
  [ "${3:-}" = user ] && prefix=("${as_user[@]}")
  (cd "$folder" && exec timeout 300 "${prefix[@]}" faketime -f '+0 x10' "$program") \
    > "$work/$name.log" 2> "$work/$name.err" &
  local pid=$! window
  window=$(timeout 120 xdotool search --sync --onlyvisible --name '^vorex$' 2> /dev/null | head -n 1)
  if [ -z "$window" ]; then
    fail "$name: no window titled vorex"
  else
    # Loading is over once the music is started; the frame cycle follows.
    wait_for 300 logged '^Playing ' "$work/$name.log" || fail "$name: the show never started"
    running "$pid" || fail "$name: ended before ESC"
    xdotool key --window "$window" Escape 2> /dev/null
  fi
  if ! wait_end "$pid" 120; then
    fail "$name: still running 120 s after ESC"
    kill "$pid"
  fi
  wait "$pid"
  local status=$?
  [ "$status" -eq 0 ] || fail "$name: ended on ESC with status $status"
  [ ! -s "$work/$name.err" ] || fail "$name: standard error: $(head -c 2000 "$work/$name.err")"
  echo "$name: status $status after $((SECONDS - started)) s"
}

# The log: one line per picture the show reads (start-up, and the timeline's
# pictures named after the log's name), each line of a file ends with its
# verdict, and no line tells of two files.
check_log() {
  local name="$1" log="$work/$1.log" p n
  shift
  for p in $startup_pictures "$@"; do
    n=$(grep -a -c -F "Loading TGA - $p.tga - " "$log")
    [ "$n" -eq 1 ] || fail "$name: $p.tga is on $n lines"
  done
  local open
  open=$(grep -a -E '^(Loading|Skipping|Adding) ' "$log" |
    grep -a -v -E '(OK!|OK!\.\.|file not found|refused: .+|ERROR \([^)]*\))$')
  [ -z "$open" ] || fail "$name: lines without a verdict: $(printf '%s' "$open" | head -c 1500)"
  local doubled
  doubled=$(grep -a -E '(Loading (TGA|3DS) - |Loading \[|Loading DATA|Adding \[|Skipping ).*(Loading (TGA|3DS) - |Loading \[|Loading DATA|Adding \[|Skipping )' "$log")
  [ -z "$doubled" ] || fail "$name: two files on one line: $(printf '%s' "$doubled" | head -c 1500)"
  grep -a -q '^Loading DATA\.TXT - ' "$log" || fail "$name: data.txt not looked for"
  grep -a -q '^Building normals\.\.\.$' "$log" || fail "$name: models not built"
}

make_hostile "$work/hostile"
make_unusable "$work/unusable"
mkdir "$work/empty"

run_show hostile-show "$work/hostile" 10
check_log hostile-show cloud vball
log="$work/hostile-show.log"
# What the readers must have said about the worst of it.
for expected in \
  'Loading TGA - txt_wel.tga - .* - refused: 0-bit depth' \
  'Loading TGA - txt_for.tga - 32767x32767x32\(4\) - refused' \
  'Loading TGA - txt_qo.tga - .* - refused: pixel data cut short' \
  'Loading TGA - txt_weeks.tga - 3x3x24\(3\) - OK!$' \
  'Loading TGA - txt_are.tga - 4x4x32\(4\) - refused: run-length data cut short$' \
  'Loading TGA - tolv.tga - 2x2x32\(4\) - refused: colour-mapped picture' \
  'Loading TGA - vorexm.tga - 1024x512x32\(4\) - OK!$' \
  'Loading DATA.TXT - more than 20 names, the rest ignored -  20 objects loaded - OK!$' \
  'Loading \[s_words.scr\] - .* 16 models loaded - OK!$' \
  'Loading \[s_long.scr\] - more than 20 entries, the rest ignored -  20 models loaded - OK!$' \
  'Loading \[z{79}\] -  20 models loaded - OK!$' \
  'Loading \[z{59}\.scr\] - file not found$' \
  'Loading 3DS - dir.asc - file not found$' \
  'Loading TGA - tex_01.tga - file not found$' \
  'Loading 3DS - m_objects.asc - .*more than 5 objects.*<5> - OK!$' \
  'Loading 3DS - m_full.asc - .*vertices above 5000 not stored.*OK!$' \
  'Loading 3DS - m_zero.asc - file not found$' \
  'Loading TGA - txt_two.tga - file not found$' \
  'Skipping 3DS - .* - refused: only 15 model slots$' \
  'Adding \[vorexwav.mp3\]\.\.\.\(MP3 Stream\)\.\.ERROR'; do
  grep -a -q -E "$expected" "$log" || fail "hostile-show: no line like: $expected"
done
for i in 00 01 02 03 04; do
  n=$(grep -a -c -E "^(Loading|Skipping) TGA - tex_$i.tga - " "$log")
  [ "$n" -eq 1 ] || fail "hostile-show: texture tex_$i.tga is on $n lines"
done
grep -a -q 'tex_05.tga' "$log" && fail "hostile-show: the sixth object of m_objects.asc was read"

run_esc hostile-esc "$work/hostile"
check_log hostile-esc cloud

for folder in empty unusable; do
  user=""
  [ "$folder" = unusable ] && user=user
  run_show "$folder-show" "$work/$folder" 50 $user
  check_log "$folder-show" cloud vball
  run_esc "$folder-esc" "$work/$folder" $user
  check_log "$folder-esc" cloud
  log="$work/$folder-show.log"
  grep -a -q '^Loading DATA\.TXT - \(file not found\| 0 objects loaded - OK!\)$' "$log" ||
    fail "$folder-show: data.txt line: $(grep -a 'DATA.TXT' "$log")"
done

if [ "$failures" -ne 0 ]; then
  for name in hostile-show empty-show unusable-show; do
    echo "--- $name log"
    grep -a -v '^Xtensions' "$work/$name.log" | cut -c 1-300 | head -n 120
  done
fi
echo "$((failures == 0 ? 1 : 0)) passed, $failures failed"
[ "$failures" -eq 0 ]
