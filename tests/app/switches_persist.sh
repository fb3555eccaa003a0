#!/usr/bin/env bash
# The player's music and haptic switches survive a restart on the same preferences file.
set -euo pipefail
game="$1"
prefs="$(mktemp -d)/prefs.db"
switches() { "$game" --headless --seconds 1 --prefs "$prefs" "$@" | tail -1 |
  python3 -c 'import json,sys; s=json.load(sys.stdin)["switches"]; print(s["music"], s["sound"], s["haptics"])'; }
[ "$(switches)" = "True True True" ] || { echo "fresh store: switches not all on"; exit 1; }
[ "$(switches --music off --haptics off)" = "False True False" ] || { echo "switches not set"; exit 1; }
[ "$(switches)" = "False True False" ] || { echo "switches lost across a restart"; exit 1; }
[ "$(switches --music on)" = "True True False" ] || { echo "music not switched back"; exit 1; }
[ "$(switches)" = "True True False" ] || { echo "switches lost across the second restart"; exit 1; }
# --print-prefs also shows each bucket's table decoded: music back on, haptics still off.
"$game" --prefs "$prefs" --print-prefs | python3 -c '
import json, sys
d = json.load(sys.stdin)
assert d["FtueBootCount"] == 5, d
tables = d["decoded_buckets"]
assert tables["Audio"]["MUSIC_ENABLED"] in (1, True), tables
assert any(t.get("haptic_enabled") in (0, False) for t in tables.values() if isinstance(t, dict)), tables'
# A bucket written before compression existed (the table itself, as the game still reads it) is
# listed too.
python3 - "$prefs" <<'PY'
import sqlite3, sys
db = sqlite3.connect(sys.argv[1])
db.execute("""INSERT OR REPLACE INTO prefs(key, value) VALUES ('BUCKET_USE_STATS', '{"version": 1, "sessions": 4}')""")
db.commit()
PY
"$game" --prefs "$prefs" --print-prefs | python3 -c '
import json, sys
tables = json.load(sys.stdin)["decoded_buckets"]
assert tables.get("BUCKET_USE_STATS", {}).get("sessions") == 4, tables'
rm -rf "$(dirname "$prefs")"
echo "switches persist"
