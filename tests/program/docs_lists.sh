#!/usr/bin/env bash
# The lists of keys and options in the documents are the ones vorexdocs
# makes from the tables; and its check really finds a list that drifted,
# naming the file and the block and no other, and --write puts it right.
set -u
bin="${VOREX_BINARY_DIR:?}"
src="${VOREX_SOURCE_DIR:?}"
docs="$bin/tools/docs/vorexdocs"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

[ -x "$docs" ] || { echo "FAIL: vorexdocs is not built"; exit 1; }

files=(README.md platforms/linux/packaging/vorex.6.in platforms/windows/readme.sh platforms/web/shell.html)

# A copy of the documents under $1, as the tree has them.
copy_tree() {
  local f
  rm -rf "$1"
  for f in "${files[@]}"; do
    mkdir -p "$1/$(dirname "$f")"
    cp "$src/$f" "$1/$f"
  done
}

"$docs" --check --root "$src" > "$work/out.txt" 2>&1 ||
  fail "the tree's lists differ from the tables: $(cat "$work/out.txt")"

copy_tree "$work/same"
"$docs" --check --root "$work/same" > "$work/out.txt" 2>&1 || fail "a plain copy of the documents fails: $(cat "$work/out.txt")"

# One description changed inside one block at a time: a key's, an option's.
cases=(
  "README.md|keys|s/pause and resume/pause and go on/"
  "README.md|options|s/a calmer picture/a quieter picture/"
  "platforms/linux/packaging/vorex.6.in|keys|s/Pause and resume/Pause and go on/"
  "platforms/linux/packaging/vorex.6.in|options|s/A calmer picture/A quieter picture/"
  "platforms/windows/readme.sh|keys|s/pause and resume/pause and go on/"
  "platforms/windows/readme.sh|options|s/a calmer picture/a quieter picture/"
  "platforms/web/shell.html|keys|s/pause, play/pause, go on/"
)
for c in "${cases[@]}"; do
  IFS='|' read -r file block edit <<< "$c"
  tree="$work/planted"
  copy_tree "$tree"
  sed -i "/$block: made by vorexdocs/,/end of $block/ $edit" "$tree/$file"
  if cmp -s "$tree/$file" "$src/$file"; then
    fail "$file: the planted change ($edit) found nothing to change in its $block"
    continue
  fi
  "$docs" --check --root "$tree" > "$work/out.txt" 2>&1
  status=$?
  [ "$status" -eq 1 ] || fail "$file $block changed: --check ended with status $status, not 1"
  grep -qF "$file: $block:" "$work/out.txt" || fail "$file $block changed: not named: $(cat "$work/out.txt")"
  [ "$(wc -l < "$work/out.txt")" -eq 1 ] || fail "$file $block changed: more named: $(cat "$work/out.txt")"
  "$docs" --write --root "$tree" > "$work/out.txt" 2>&1 || fail "$file $block: --write failed: $(cat "$work/out.txt")"
  cmp -s "$tree/$file" "$src/$file" || fail "$file $block: --write did not make the block again: $(diff "$src/$file" "$tree/$file")"
done

# A file whose block has lost its end marker is named, in both modes.
for mode in --check --write; do
  copy_tree "$work/unmarked"
  sed -i '/end of options/d' "$work/unmarked/platforms/linux/packaging/vorex.6.in"
  "$docs" "$mode" --root "$work/unmarked" > "$work/out.txt" 2>&1 && fail "$mode let a block without its end through"
  grep -qF "platforms/linux/packaging/vorex.6.in: options: no block" "$work/out.txt" ||
    fail "$mode does not name the block without its end: $(cat "$work/out.txt")"
done

# One of --check and --write, no more, no less.
for arguments in "" "--check --write" "--bogus"; do
  # shellcheck disable=SC2086 # the arguments are words
  "$docs" $arguments --root "$work/same" > /dev/null 2>&1
  status=$?
  [ "$status" -eq 2 ] || fail "vorexdocs $arguments ended with status $status, not 2"
done

echo "$failures failures"
[ "$failures" -eq 0 ]
