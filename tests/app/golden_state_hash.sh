#!/usr/bin/env bash
# Determinism pinned: two minutes of self-play with a fixed seed end in the committed state hash.
# A change that moves it on purpose reruns tools/update_golden.sh; one that moves it by accident
# fails here.
set -euo pipefail
game="$1"
source "$(dirname "$0")/../golden/state_hash.env"
hash="$("$game" --headless --autoplay --seconds "$GOLDEN_SECONDS" --seed "$GOLDEN_SEED" | tail -1 |
  python3 -c 'import json,sys; print(json.load(sys.stdin)["state_hash"])')"
if [ "$hash" != "$GOLDEN_HASH" ]; then
  echo "state hash $hash differs from the golden $GOLDEN_HASH (seed $GOLDEN_SEED, $GOLDEN_SECONDS s)."
  echo "If gameplay changed on purpose, run tools/update_golden.sh and commit tests/golden/state_hash.env."
  exit 1
fi
echo "state hash $hash as pinned"
