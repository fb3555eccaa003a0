#!/usr/bin/env bash
# Self-play over the courses' hazards with two seeds, from the eighth level (crusher gates, fans,
# sweepers, pickups): racers end races grown and take pickups, hazards (not only falls) explode
# racers, and each seed gives the same report twice. Opponents wait for the crushers, so a crush
# is rare: the runs of three seeds together must show one.
set -euo pipefail
game="$1"
run() { "$game" --headless --autoplay --seconds 200 --level 7 --seed "$1" | tail -1; }
python3 - "$(run 1)" "$(run 1)" "$(run 7)" "$(run 3)" <<'PY'
import json, sys
a, again, other, third = (json.loads(x) for x in sys.argv[1:5])
strip = lambda d: {k: v for k, v in d.items() if k != "frame_ms"}
assert strip(a) == strip(again), "the same seed gave different races"
for run in (a, other, third):
    racers = [x for r in run["races"] for x in r["racers"]]
    assert racers, "no race was run"
    for x in racers:
        for key in ("growth", "pickups", "explosion_causes", "bodies_lost"):
            assert key in x, key
    grown = [x for x in racers if x["growth"] > 0]
    assert len(grown) >= len(racers) // 4, f"only {len(grown)} of {len(racers)} racers grew"
    assert sum(x["pickups"] for x in racers) > 0, "no pickup was taken"
    for x in racers:
        assert sum(x["explosion_causes"].values()) == x["explosions"], x
causes = {}
for x in (x for run in (a, other, third) for r in run["races"] for x in r["racers"]):
    for cause, n in x["explosion_causes"].items():
        causes[cause] = causes.get(cause, 0) + n
assert causes.get("crusher", 0) > 0, f"no hazard exploded a racer: {causes}"
print("racers grow, take pickups and meet the hazards; the same seed gives the same report")
PY
