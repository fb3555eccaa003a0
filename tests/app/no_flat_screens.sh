#!/usr/bin/env bash
# Nothing covers the race: screenshots of every level at 25 s and 40 s of self-play, seeds 0 and
# 1, each checked for one flat colour covering most of the picture (a cloud round the camera, a
# wall against the lens). The share of the commonest colour must stay at or below one half.
set -euo pipefail
game="$1"
root="$(cd "$(dirname "$0")/../.." && pwd)"
out="$(mktemp -d)"
trap 'rm -rf "$out"' EXIT
shots=()
for level in $(seq 0 11); do
  for seconds in 25 40; do
    for seed in 0 1; do
      shot="$out/level${level}_${seconds}s_seed${seed}.png"
      "$game" --screenshot "$shot" --level "$level" --autoplay --seconds "$seconds" --seed "$seed" \
        >/dev/null 2>&1
      shots+=("$shot")
    done
  done
done
python3 "$root/tools/flat_colour.py" --max 0.5 "${shots[@]}" | sort -rn | head -3
echo "no picture of the ${#shots[@]} is covered by one flat colour"
