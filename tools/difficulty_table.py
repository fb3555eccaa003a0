#!/usr/bin/env python3
"""Prints how hard each level is for the self-player: for every level, over N seeds, how many of
its races the player's racer won and how many it finished, from headless self-play runs.

    python3 tools/difficulty_table.py [--seeds 20] [--seconds 300] [--jobs 6] [--levels 0,3,11]
                                      [--game build/stiltstride] [--markdown]

Each run plays one level from its start screen (`--headless --autoplay --level L --seed K`);
only the run's first race counts. The last line of a run's output is its JSON report. Runs go
in parallel, `--jobs` at a time. After the table come the straight line from the first level's
win rate to the last's and how far each level lies off it.
"""
import argparse
import json
import os
import subprocess
import sys
from concurrent.futures import ThreadPoolExecutor

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))


def level_names():
    from levels import LEVELS
    return [level.NAME for level in LEVELS]


def run(game, level, seed, seconds):
    """One self-play run: (won, finished, explosions, seconds) of its first race, or None."""
    cmd = [game, "--headless", "--autoplay", "--seconds", str(seconds), "--seed", str(seed), "--level", str(level)]
    out = subprocess.run(cmd, cwd=ROOT, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
    lines = [line for line in out.stdout.splitlines() if line.strip()]
    if not lines:
        return None
    try:
        report = json.loads(lines[-1])
    except ValueError:
        return None
    races = report.get("races") or []
    if not races:
        return None
    race = races[0]
    player = next((r for r in race.get("racers", []) if r.get("player")), {})
    return (race.get("player_place") == 1, bool(race.get("finished")), player.get("explosions", 0),
            race.get("seconds"))


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("--seeds", type=int, default=20)
    ap.add_argument("--first-seed", type=int, default=1)
    ap.add_argument("--seconds", type=int, default=300)
    ap.add_argument("--jobs", type=int, default=6)
    ap.add_argument("--levels", default="", help="level indices (0 = the first), comma separated")
    ap.add_argument("--game", default="build/stiltstride")
    ap.add_argument("--markdown", action="store_true", help="the table as Markdown, levels across")
    args = ap.parse_args()

    names = level_names()
    levels = [int(v) for v in args.levels.split(",")] if args.levels else list(range(len(names)))
    seeds = list(range(args.first_seed, args.first_seed + args.seeds))
    jobs = [(lv, s) for lv in levels for s in seeds]
    with ThreadPoolExecutor(max_workers=max(1, args.jobs)) as pool:
        results = list(pool.map(lambda j: run(args.game, j[0], j[1], args.seconds), jobs))
    table = {lv: [] for lv in levels}
    for (lv, _), res in zip(jobs, results):
        table[lv].append(res)

    rows = []
    for lv in levels:
        res = table[lv]
        done = [r for r in res if r is not None]
        wins = sum(1 for r in done if r[0])
        finished = sum(1 for r in done if r[1])
        booms = sum(r[2] for r in done) / max(1, len(done))
        times = [r[3] for r in done if r[1] and r[3] is not None]
        mean_time = sum(times) / len(times) if times else float("nan")
        rows.append((lv, names[lv], wins, finished, len(res), booms, mean_time))

    first, last = rows[0], rows[-1]
    rate = {lv: 100.0 * w / n for lv, _, w, _, n, _, _ in rows}
    span = max(1, levels[-1] - levels[0])

    def line(lv):
        a, b = rate[first[0]], rate[last[0]]
        return a + (b - a) * (lv - levels[0]) / span

    if args.markdown:
        print("| level | " + " | ".join(name for _, name, *_ in rows) + " |")
        print("|---|" + "---|" * len(rows))
        print("| 1st place | " + " | ".join("%d/%d" % (w, n) for _, _, w, _, n, _, _ in rows) + " |")
        print("| finished | " + " | ".join("%d/%d" % (f, n) for _, _, _, f, n, _, _ in rows) + " |")
        return
    print("%-3s %-12s %7s %9s %6s %9s %8s %8s" % ("#", "level", "wins", "finished", "win%", "booms/run",
                                                  "time s", "off line"))
    for lv, name, wins, finished, n, booms, mean_time in rows:
        print("%-3d %-12s %4d/%-2d %6d/%-2d %6.0f %9.2f %8.1f %+8.0f" % (
            lv + 1, name, wins, n, finished, n, rate[lv], booms, mean_time, rate[lv] - line(lv)))


if __name__ == "__main__":
    main()
