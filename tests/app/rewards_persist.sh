#!/usr/bin/env bash
# Self-play earns: each finished race pays coins and experience, the run's totals rise race by
# race, the same seed earns the same coins, and what was earned is in the store's buckets
# (shown decoded by --print-prefs) for the next start, which goes on from it.
set -euo pipefail
game="$1"
dir="$(mktemp -d)"
trap 'rm -rf "$dir"' EXIT
run() { "$game" --headless --autoplay --seconds 100 --seed 5 --prefs "$1" | tail -1; }
run "$dir/a.db" >"$dir/a.json"
run "$dir/b.db" >"$dir/b.json"
python3 - "$dir/a.json" "$dir/b.json" <<'PY'
import json, sys
a, b = (json.load(open(p)) for p in sys.argv[1:3])
finished = [r for r in a["races"] if r["finished"]]
assert len(finished) >= 2, a["races"]
assert all(r["coins_earned"] > 0 and r["xp_earned"] > 0 for r in finished), finished
assert a["coins"] == sum(r["coins_earned"] for r in a["races"]) - sum(
    {"Silver Top Hat": 60, "Candy Top Hat": 120}.get(n, 0) for n in a.get("wardrobe_bought", [])), a
assert a["xp"] == sum(r.get("xp_earned", 0) for r in a["races"]), a
assert a["player_level"] >= 1
assert (a["coins"], a["xp"], [r["coins_earned"] for r in a["races"]]) == \
       (b["coins"], b["xp"], [r["coins_earned"] for r in b["races"]]), "the same seed earned differently"
PY
"$game" --prefs "$dir/a.db" --print-prefs | python3 -c '
import json, sys
report = json.load(open(sys.argv[1]))
tables = json.load(sys.stdin)["decoded_buckets"]
assert int(tables["BUCKET_GAMEPLAYSUBMODULE"]["simple_bank_money"]) == report["coins"], tables
assert tables["BUCKET_REWARDS"]["experience_xp"] == report["xp"], tables
assert tables["BUCKET_REWARDS"]["experience_level"] + 1 == report["player_level"], tables' "$dir/a.json"
# The next start goes on from what the last one earned.
"$game" --headless --seconds 1 --prefs "$dir/a.db" | tail -1 | python3 -c '
import json, sys
before = json.load(open(sys.argv[1]))
after = json.load(sys.stdin)
assert (after["coins"], after["xp"], after["player_level"]) == \
       (before["coins"], before["xp"], before["player_level"]), (before["coins"], after["coins"])' "$dir/a.json"
echo "rewards persist"
