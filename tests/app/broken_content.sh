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

racer="$dir/assets/templates/Racer.json"
python3 - "$racer" <<'PY'
import json, sys
d = json.load(open(sys.argv[1]))
d["objects"][0]["components"][0]["m_mass"] = "heavy"
json.dump(d, open(sys.argv[1], "w"))
PY
status=0
"$game" --headless --autoplay --seconds 5 --seed 1 >"$dir/out" 2>"$dir/err" || status=$?
[ "$status" = 1 ] || fail "a broken racer template: status $status"
grep -q "templates/Racer.json: .*field 'm_mass': expected a number" "$dir/err" || fail "no message naming the racer template: $(cat "$dir/err")"
cp "$assets/templates/Racer.json" "$racer"

echo '{"objects": [' >"$dir/assets/scenes/Race.json"
status=0
"$game" --headless --autoplay --seconds 5 --seed 1 >"$dir/out" 2>"$dir/err" || status=$?
[ "$status" = 1 ] || fail "a broken first scene: status $status"
grep -q "scenes/Race.json: not valid JSON" "$dir/err" || fail "no message naming the first scene: $(cat "$dir/err")"
echo "broken content skipped or refused with its file named"
