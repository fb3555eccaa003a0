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
  "$game" "$@" >"$dir/out" 2>"$dir/err" || status=$?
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
