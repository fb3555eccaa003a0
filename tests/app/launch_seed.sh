#!/usr/bin/env bash
# Every launch of the window is a new race: the seed it draws is said on standard error as an
# info line (--verbose), and a given --seed (or a headless or screenshot run) keeps its own and
# says nothing.
set -euo pipefail
# A window brings up the GL driver and D-Bus, whose libraries keep allocations to process exit
# that the leak checker of the sanitizer build counts against us; our own leaks are caught by
# the unit tests and the headless runs.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
game="$1"
dir="$(mktemp -d)"
trap 'rm -rf "$dir"' EXIT
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
seed_of() { "$game" --seconds 0.3 --prefs "$dir/prefs.db" --verbose "$@" 2>&1 >/dev/null | sed -n 's/^\[info\] seed \([0-9]*\)$/\1/p'; }
a="$(seed_of)"
b="$(seed_of)"
[ -n "$a" ] && [ -n "$b" ] || { echo "a window launch said no seed"; exit 1; }
[ "$a" != "$b" ] || { echo "two launches drew the same seed $a"; exit 1; }
[ -z "$(seed_of --seed "$a")" ] || { echo "a given seed was replaced"; exit 1; }
headless="$("$game" --headless --seconds 0.2 --verbose 2>&1 >/dev/null | grep -c '^\[info\] seed ' || true)"
[ "$headless" = 0 ] || { echo "a headless run drew a seed"; exit 1; }
"$game" --headless --seconds 0.2 | tail -1 | python3 -c 'import json,sys; assert json.load(sys.stdin)["seed"] == 0'
echo "launch seeds: $a, $b"
