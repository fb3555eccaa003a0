#!/usr/bin/env bash
# Rewrites the golden state hash that tests/app/golden_state_hash.sh checks: run it after a change
# that alters gameplay on purpose (a constant, a level, a hazard), and commit the new value with
# the change. Usage: tools/update_golden.sh [GAME] (default: build/stiltstride, built first).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
game="${1:-$root/build/stiltstride}"
if [ -z "${1:-}" ]; then
  cmake --build "$root/build" --target stiltstride >&2
fi
source "$root/tests/golden/state_hash.env"
hash="$(STILT_ASSETS="$root/assets" "$game" --headless --autoplay --seconds "$GOLDEN_SECONDS" \
  --seed "$GOLDEN_SEED" | tail -1 | python3 -c 'import json,sys; print(json.load(sys.stdin)["state_hash"])')"
sed -i "s/^GOLDEN_HASH=.*/GOLDEN_HASH=$hash/" "$root/tests/golden/state_hash.env"
echo "golden state hash for seed $GOLDEN_SEED, $GOLDEN_SECONDS s: $hash"
