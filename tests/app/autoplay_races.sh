#!/usr/bin/env bash
# Five minutes of self-play: at least three races in a row, each finished by the player with
# distinct places from 1 and every opponent of the level racing; the livery advances after level
# index 0; the same seed gives the same races.
set -euo pipefail
game="$1"
run() { "$game" --headless --autoplay --seconds 300 --seed 1 | tail -1; }
first="$(run)"
second="$(run)"
python3 - "$first" "$second" <<'PY'
import json, sys
a, b = (json.loads(x) for x in sys.argv[1:3])
races = a["races"]
done = [r for r in races if r["finished"]]
assert len(done) >= 3, f"only {len(done)} races finished"
for r in done:
    places = sorted(x["place"] for x in r["racers"] if x["finished"])
    assert places == list(range(1, len(places) + 1)), (r["level"], places)
    assert r["player_place"] in places, r
    expected = 3 if r["level"] == 0 else 5
    assert len(r["racers"]) == expected, (r["level"], len(r["racers"]))
assert done[0]["level"] == 0 and a["livery"] >= 1, (done[0]["level"], a["livery"])
# The stored level advances at the end of the finished sequence: a run that stops inside the
# last race's sequence has not stored it yet.
last_in_sequence = races[-1]["finished"]
assert a["level"] == len(done) or (last_in_sequence and a["level"] == len(done) - 1), (a["level"], len(done))
strip = lambda d: {k: v for k, v in d.items() if k != "frame_ms"}
assert strip(a) == strip(b), "the same seed gave different races"
print(f"{len(done)} races, livery {a['livery']}, same on a second run")
PY
