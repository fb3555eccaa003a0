#!/usr/bin/env bash
# Broken content never ends the game: a level file cut in half is said once (naming the file)
# and skipped to the next level, every time it comes round; only a broken first scene or racer
# template ends the program, with status 1 and the message.
set -euo pipefail
game="$1"
assets="${STILT_ASSETS:?}"
dir="$(mktemp -d)"
trap 'rm -rf "$dir"' EXIT
fail() { echo "$1"; exit 1; }
cp -r "$assets" "$dir/assets"
export STILT_ASSETS="$dir/assets"

level="$dir/assets/scenes/levels/Canyon.json"
head -c "$(( $(stat -c %s "$level") / 2 ))" "$level" >"$level.half" && mv "$level.half" "$level"
"$game" --headless --autoplay --seconds 300 --seed 1 >"$dir/out" 2>"$dir/err" || fail "a broken level ended the game: $(cat "$dir/err")"
[ "$(grep -c '^\[error\]' "$dir/err")" = 1 ] || fail "wanted one error: $(cat "$dir/err")"
grep -q '^\[error\].*scenes/levels/Canyon.json: not valid JSON' "$dir/err" || fail "the error does not name the file"
grep -q '^\[warning\].*"Canyon") cannot be loaded; skipping to level' "$dir/err" || fail "no skip warning: $(cat "$dir/err")"
skip="$(grep -o 'level [0-9]* ("Canyon") cannot be loaded; skipping to level [0-9]*' "$dir/err" | head -1)"
tail -1 "$dir/out" | python3 -c '
import json, re, sys
broken, next_level = map(int, re.findall(r"\d+", sys.argv[1]))
levels = [r["level"] for r in json.load(sys.stdin)["races"] if r["finished"]]
assert len(levels) >= 3 and broken not in levels and next_level in levels, (levels, sys.argv[1])' "$skip"
cp "$assets/scenes/levels/Canyon.json" "$level"

# A racer template with a field of the wrong kind, or a number no float holds (which would make
# the racer's step timing not a number), ends the program naming the file and the field.
racer="$dir/assets/templates/Racer.json"
while read -r type field value message; do
  python3 - "$racer" "$type" "$field" "$value" <<'PY'
import json, sys
path, type_, field, value = sys.argv[1:]
d = json.load(open(path))
components = [c for o in d["objects"] for c in o.get("components", []) if c.get("type") == type_]
components[0][field] = json.loads(value)
json.dump(d, open(path, "w"))
PY
  status=0
  "$game" --headless --autoplay --seconds 5 --seed 1 >"$dir/out" 2>"$dir/err" || status=$?
  [ "$status" = 1 ] || fail "racer template $field=$value: status $status"
  grep -q "templates/Racer.json: .*field '$field': $message" "$dir/err" || fail "no message naming the racer template's $field: $(cat "$dir/err")"
  cp "$assets/templates/Racer.json" "$racer"
done <<'CASES'
Rigidbody m_mass "heavy" expected a number
Giraffe m_maxSpeed 1e308 1e+308 is out of range
Giraffe m_maxSpeed 1e30 1e+30 is out of range
Giraffe m_acceleration -1 -1 is out of range
CASES

echo '{"objects": [' >"$dir/assets/scenes/Race.json"
status=0
"$game" --headless --autoplay --seconds 5 --seed 1 >"$dir/out" 2>"$dir/err" || status=$?
[ "$status" = 1 ] || fail "a broken first scene: status $status"
grep -q "scenes/Race.json: not valid JSON" "$dir/err" || fail "no message naming the first scene: $(cat "$dir/err")"
echo "broken content skipped or refused with its file named"
