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

stored_level() { "$game" --print-prefs --prefs "$dir/prefs.db" | python3 -c 'import json,sys; print(json.load(sys.stdin)["CurrentLevel"])'; }
level="$dir/assets/scenes/levels/Canyon.json"
head -c "$(( $(stat -c %s "$level") / 2 ))" "$level" >"$level.half" && mv "$level.half" "$level"
# Skipping the broken level (index 2) stores nothing: a start that plays no race leaves the store
# at 2, and the player is told which file is broken and which level is played instead.
"$game" --headless --seconds 1 --level 2 --prefs "$dir/prefs.db" >/dev/null 2>&1
for start in 1 2; do
  "$game" --headless --seconds 3 --seed 1 --prefs "$dir/prefs.db" >"$dir/out" 2>"$dir/err" || fail "a broken level ended the game: $(cat "$dir/err")"
  [ "$(stored_level)" = 2 ] || fail "start $start: skipping a broken level stored level $(stored_level)"
  tail -1 "$dir/out" | python3 -c '
import json, sys
notices = json.load(sys.stdin).get("notices", [])
assert notices == ["Level 3 could not be loaded (scenes/levels/Canyon.json is broken). Playing level 4 instead."], notices'
done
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
# Progress is stored for the levels played: from the broken level, finishing the one played in
# its place stores the level after that.
"$game" --headless --autoplay --seconds 120 --seed 1 --prefs "$dir/prefs.db" >"$dir/out" 2>"$dir/err" || fail "a broken level ended the game: $(cat "$dir/err")"
tail -1 "$dir/out" | python3 -c '
import json, sys
report = json.load(sys.stdin)
levels = [r["level"] for r in report["races"] if r["finished"]]
assert levels and levels[0] == 3 and 2 not in levels, levels
assert report["level"] == levels[-1] + 1, (report["level"], levels)'
cp "$assets/scenes/levels/Canyon.json" "$level"

# A level whose start ground has no size loads but cannot be raced: it is skipped as broken, with
# the object named, and the stored level is not advanced past it by the skip.
python3 - "$level" <<'PY'
import json, sys
d = json.load(open(sys.argv[1]))
def shrink(node):
    if node.get("name") == "Start0":
        node["scale"] = [0, 0, 0]
    for child in node.get("children", []):
        shrink(child)
for o in d["objects"]:
    shrink(o)
json.dump(d, open(sys.argv[1], "w"))
PY
"$game" --headless --seconds 1 --level 2 --prefs "$dir/prefs.db" >/dev/null 2>&1
"$game" --headless --seconds 3 --seed 1 --prefs "$dir/prefs.db" >"$dir/out" 2>"$dir/err" || fail "a level with no start ground ended the game: $(cat "$dir/err")"
grep -q "scenes/levels/Canyon.json: object 'Canyon/Start0': its ground collider has no size" "$dir/err" || fail "no message naming the ground of no size: $(cat "$dir/err")"
grep -q '"Canyon") cannot be loaded; skipping to level 3' "$dir/err" || fail "the level with no start ground was not skipped: $(cat "$dir/err")"
[ "$(stored_level)" = 2 ] || fail "skipping a level with no start ground stored level $(stored_level)"
cp "$assets/scenes/levels/Canyon.json" "$level"

# Content every level shares, broken, leaves no level to play: the game stops with status 1 and
# the broken file named, and the stored level stays where it was, start after start.
for broken in templates/race/FinishBubble.json; do
  truncate -s 100 "$dir/assets/$broken"
  "$game" --headless --seconds 1 --level 3 --prefs "$dir/prefs.db" >/dev/null 2>&1 || true
  for start in 1 2; do
    status=0
    "$game" --headless --autoplay --seconds 20 --seed 1 --prefs "$dir/prefs.db" >"$dir/out" 2>"$dir/err" || status=$?
    [ "$status" = 1 ] || fail "$broken broken: status $status"
    grep -q "no level can be loaded ($broken is broken)" "$dir/err" || fail "$broken broken: no message naming it: $(tail -3 "$dir/err")"
    [ "$(stored_level)" = 3 ] || fail "$broken broken: start $start stored level $(stored_level)"
  done
  cp "$assets/$broken" "$dir/assets/$broken"
done
# A sound that is a folder is an unreadable file like any other: named, never an abort.
rm "$dir/assets/audio/footstep_1.wav" && mkdir "$dir/assets/audio/footstep_1.wav"
status=0
"$game" --headless --autoplay --seconds 5 --seed 1 >"$dir/out" 2>"$dir/err" || status=$?
[ "$status" = 0 ] || [ "$status" = 1 ] || fail "a sound that is a folder: status $status"
grep -q "audio/footstep_1.wav (it is a folder)" "$dir/err" || fail "no message naming the sound that is a folder: $(tail -3 "$dir/err")"
rmdir "$dir/assets/audio/footstep_1.wav" && cp "$assets/audio/footstep_1.wav" "$dir/assets/audio/"
# A particle burst past the limit is refused naming the file and the field, as broken content.
crate="$dir/assets/templates/course/BurstCrate.json"
python3 - "$crate" <<'PY'
import json, sys
d = json.load(open(sys.argv[1]))
def visit(node):
    if isinstance(node, dict):
        if "m_count" in node:
            node["m_count"] = 1000000000
        for v in node.values():
            visit(v)
    elif isinstance(node, list):
        for v in node:
            visit(v)
visit(d)
json.dump(d, open(sys.argv[1], "w"))
PY
status=0
timeout 60 "$game" --headless --autoplay --seconds 20 --seed 1 >"$dir/out" 2>"$dir/err" || status=$?
[ "$status" = 1 ] || [ "$status" = 0 ] || fail "a burst past the limit: status $status"
grep -q "templates/course/BurstCrate.json: .*m_count: 1e+09 is out of range" "$dir/err" || fail "no message naming the burst's count: $(tail -3 "$dir/err")"
cp "$assets/templates/course/BurstCrate.json" "$crate"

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
