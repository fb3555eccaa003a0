#!/usr/bin/env bash
# Bad arguments and stores that are not ours: a clear message and a non-zero status, and no file
# is created, converted or moved; a level out of range is refused or played clamped, with a line.
set -euo pipefail
game="$1"
dir="$(mktemp -d)"
trap 'rm -rf "$dir"' EXIT
fail() { echo "$1"; exit 1; }
expect_status() {  # expect_status STATUS MESSAGE-PART -- ARGS...
  local want="$1" part="$2"; shift 3
  local status=0
  timeout 60 "$game" "$@" >"$dir/out" 2>"$dir/err" || status=$?
  [ "$status" = "$want" ] || fail "$*: status $status, wanted $want ($(cat "$dir/err"))"
  grep -q -- "$part" "$dir/err" || fail "$*: no \"$part\" in: $(cat "$dir/err")"
}

expect_status 2 "beyond the last level index" -- --headless --level 2147483647
expect_status 1 "cannot read" -- --print-prefs --prefs "$dir/missing.db"
[ ! -e "$dir/missing.db" ] || fail "--print-prefs created the store"

printf 'not a database\n' >"$dir/text.db"
expect_status 1 "cannot read" -- --print-prefs --prefs "$dir/text.db"
[ "$(cat "$dir/text.db")" = "not a database" ] || fail "--print-prefs changed a text file"
ls "$dir" | grep -q corrupt && fail "--print-prefs moved a file aside"

python3 - "$dir/other.db" <<'PY'
import sqlite3, sys
db = sqlite3.connect(sys.argv[1])
db.execute("CREATE TABLE scores(player TEXT, points INTEGER)")
db.execute("INSERT INTO scores VALUES ('ana', 3)")
db.commit()
PY
before="$(sha256sum <"$dir/other.db")"
expect_status 1 "not a preferences store" -- --print-prefs --prefs "$dir/other.db"
expect_status 1 "not a preferences store" -- --headless --seconds 1 --prefs "$dir/other.db"
[ "$(sha256sum <"$dir/other.db")" = "$before" ] || fail "another program's database was changed"
[ ! -e "$dir/other.db-wal" ] || fail "another program's database was switched to WAL"

# Empty values and a store that is no plain file are refused before anything starts (a pipe would
# hang the start; `timeout` keeps a regression from hanging this script).
expect_status 2 "needs a file name" -- --prefs '' --seconds 1
expect_status 2 "needs a file name" -- --screenshot '' --seconds 1
expect_status 2 "out of range" -- --headless --seconds -5
mkfifo "$dir/pipe"
for args in "--headless --seconds 1" "--print-prefs"; do
  status=0
  # shellcheck disable=SC2086
  timeout 20 "$game" $args --prefs "$dir/pipe" >"$dir/out" 2>"$dir/err" || status=$?
  [ "$status" = 2 ] || fail "--prefs a pipe ($args): status $status ($(cat "$dir/err"))"
  grep -q "is not a regular file" "$dir/err" || fail "--prefs a pipe: $(cat "$dir/err")"
done

# No output lands on the store, its companions, a folder or anything but a plain file: each is
# refused with status 2 and the store's bytes are what they were.
"$game" --headless --seconds 1 --level 3 --prefs "$dir/store.db" >/dev/null
store_sum() { { cat "$dir/store.db" "$dir/store.db-wal" "$dir/store.db-shm" 2>/dev/null || true; } | sha256sum; }
before="$(store_sum)"
mkdir "$dir/folder"
for flag in --screenshot --record-audio; do
  for target in "$dir/store.db" "$dir/store.db-wal" "$dir/store.db-shm" "$dir/./store.db" \
      "$dir/folder/../store.db" "$dir/folder" "$dir/pipe" /dev/null; do
    status=0
    timeout 20 "$game" --headless --seconds 1 --prefs "$dir/store.db" "$flag" "$target" \
      >"$dir/out" 2>"$dir/err" || status=$?
    [ "$status" = 2 ] || fail "$flag $target: status $status, wanted 2 ($(cat "$dir/err"))"
    grep -q -- "$flag" "$dir/err" || fail "$flag $target: the message does not name it: $(cat "$dir/err")"
    [ "$(store_sum)" = "$before" ] || fail "$flag $target changed the store"
  done
done
grep -q "is a folder" <("$game" --screenshot "$dir/folder" 2>&1 || true) || fail "--screenshot a folder: no clear message"
[ -p "$dir/pipe" ] && [ -c /dev/null ] || fail "an output replaced a pipe or a device"
# A recording whose writing fails ends with a non-zero status and leaves no file behind: the file
# size limit makes the writes fail partway.
status=0
(trap '' XFSZ; ulimit -f 64; exec "$game" --headless --seconds 5 --record-audio "$dir/cut.wav") \
  >"$dir/out" 2>"$dir/err" || status=$?
[ "$status" = 1 ] || fail "a recording that could not be written: status $status ($(cat "$dir/err"))"
grep -q "recording could not be written" "$dir/err" || fail "no line for the failed recording: $(cat "$dir/err")"
[ -z "$(ls -A "$dir" | grep -e '\.wav' -e '^\.')" ] || fail "a failed recording left files: $(ls -A "$dir")"
[ "$(store_sum)" = "$before" ] || fail "the store changed"

# A text file named as the store is refused and left as it is, never moved aside and replaced.
printf 'shopping: eggs, milk\n' >"$dir/notes.txt"
expect_status 1 "not a preferences store" -- --headless --seconds 1 --prefs "$dir/notes.txt"
[ "$(cat "$dir/notes.txt")" = "shopping: eggs, milk" ] || fail "a text file given as the store was changed"
ls "$dir" | grep -q corrupt && fail "a text file given as the store was moved aside"

# A disk with no room (the file-size limit stands in for it): the stored level is still played,
# the player is told once that progress cannot be saved, and the store is left readable as it
# was, with no empty log beside it.
"$game" --headless --seconds 1 --level 3 --prefs "$dir/full.db" >/dev/null
full_before="$(sha256sum <"$dir/full.db")"
(trap '' XFSZ; ulimit -f 0; exec "$game" --headless --autoplay --seconds 60 --seed 1 --prefs "$dir/full.db") 2>/dev/null | cat >"$dir/full.out"
tail -1 "$dir/full.out" | python3 -c '
import json, sys
report = json.load(sys.stdin)
played = [r["level"] for r in report["races"]]
assert played and played[0] == 3, played
notices = [n for n in report.get("notices", []) if "progress cannot be saved" in n]
assert len(notices) == 1, report.get("notices")'
[ ! -e "$dir/full.db-wal" ] || [ -s "$dir/full.db-wal" ] || fail "a full disk left an empty log beside the store"
[ "$(sha256sum <"$dir/full.db")" = "$full_before" ] || fail "the store changed on a full disk"
"$game" --print-prefs --prefs "$dir/full.db" | python3 -c 'import json,sys; assert json.load(sys.stdin)["CurrentLevel"] == 3' || fail "--print-prefs cannot read the store after a full disk"

# A stored level that is not a whole number is kept aside (said once) and level 0 is played.
"$game" --headless --seconds 1 --prefs "$dir/text-level.db" >/dev/null
python3 - "$dir/text-level.db" <<'PY'
import sqlite3, sys
db = sqlite3.connect(sys.argv[1])
db.execute("INSERT OR REPLACE INTO prefs(key, value) VALUES ('CurrentLevel', 'three')")
db.commit()
PY
"$game" --headless --seconds 1 --prefs "$dir/text-level.db" >"$dir/out" 2>"$dir/err"
[ "$(grep -c "stored level is not a whole number" "$dir/err")" = 1 ] || fail "no single line for a level stored as text: $(cat "$dir/err")"
"$game" --print-prefs --prefs "$dir/text-level.db" | python3 -c '
import json, sys
d = json.load(sys.stdin)
assert d["CurrentLevel.corrupt-1"] == "three" and d.get("CurrentLevel", 0) == 0, d'

# A negative stored level is played as level 0, said once.
"$game" --headless --seconds 1 --prefs "$dir/prefs.db" >/dev/null
python3 - "$dir/prefs.db" <<'PY'
import sqlite3, sys
db = sqlite3.connect(sys.argv[1])
db.execute("INSERT OR REPLACE INTO prefs(key, value) VALUES ('CurrentLevel', -5)")
db.commit()
PY
"$game" --headless --seconds 1 --prefs "$dir/prefs.db" >"$dir/out" 2>"$dir/err"
[ "$(grep -c "stored level -5 is outside" "$dir/err")" = 1 ] || fail "no single line for the negative level: $(cat "$dir/err")"
tail -1 "$dir/out" | python3 -c 'import json,sys; d=json.load(sys.stdin); assert d["level"] == 0, d["level"]'
echo "bad arguments and foreign stores refused"
