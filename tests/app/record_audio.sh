#!/usr/bin/env bash
# A self-played minute recorded with --record-audio: the file holds the whole minute of the
# final mix, the report counts the sounds started by name, the music and sound switches silence
# what they should, and none of it changes the races. Without a recording nothing listens and the
# voices are only advanced, not mixed: that must not change the races either.
set -euo pipefail
game="$1"
dir="$(mktemp -d)"
trap 'rm -rf "$dir"' EXIT
run() { local name="$1"; shift
  "$game" --headless --autoplay --seconds 60 --seed 1 --record-audio "$dir/$name.wav" "$@" | tail -1 > "$dir/$name.json"; }
# A file that cannot be made is named, and the run does not start.
bad="$dir/no/such/folder/out.wav"
if msg="$("$game" --headless --seconds 1 --record-audio "$bad" 2>&1)"; then
  echo "a recording that cannot be written was accepted"; exit 1
fi
case "$msg" in *"$bad"*) ;; *) echo "the message does not name the file: $msg"; exit 1 ;; esac
run all
run nomusic --music off
run nosound --sound off
run silent --music off --sound off --haptics off
"$game" --headless --autoplay --seconds 60 --seed 1 | tail -1 > "$dir/unheard.json"
python3 - "$dir" <<'PY'
import json, math, struct, sys, wave
d = sys.argv[1]
def report(n): return json.load(open(f"{d}/{n}.json"))
def levels(n):
    """RMS of each second of the recording."""
    with wave.open(f"{d}/{n}.wav") as w:
        assert (w.getnchannels(), w.getsampwidth(), w.getframerate()) == (2, 2, 44100), n
        assert w.getnframes() == 60 * 44100, (n, w.getnframes())
        data = struct.unpack(f"<{w.getnframes() * 2}h", w.readframes(w.getnframes()))
    sec = 2 * 44100
    return [math.sqrt(sum(x * x for x in data[i:i + sec]) / sec) / 32767 for i in range(0, len(data), sec)]
a = report("all")
sounds = a["sounds"]
for name in ["MusicMenu", "MusicMain", "Footstep", "BubblePop", "LevelComplete"]:
    assert sounds.get(name, 0) >= 1, (name, sounds)
assert sounds["CountdownBeep"] == 3 * sounds["CountdownGo"] >= 3, sounds
strip = lambda r: {k: v for k, v in r.items() if k not in ("frame_ms", "switches")}
for other in ["nomusic", "nosound", "silent", "unheard"]:
    assert strip(report(other)) == strip(a), f"--{other}: the run is not the same"
full, nomusic, nosound, silent = (levels(n) for n in ["all", "nomusic", "nosound", "silent"])
assert max(silent) == 0.0, "everything off, yet something sounds"
# Seconds 8 to 30: the first race, with the race music and the racers' footsteps.
race = range(8, 30)
assert all(nosound[s] > 0.02 for s in race), "no race music"
assert all(0 < nomusic[s] < full[s] for s in race), "the footsteps are gone or the music did not go"
assert all(abs(nosound[s] - full[s]) > 0.001 for s in race), "the effects did not go"
print(f"recorded {len(full)} s; sounds {sounds}")
PY
