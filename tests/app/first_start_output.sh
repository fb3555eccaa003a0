#!/usr/bin/env bash
# What a person meets at the terminal. With no display the window run says so in one line that
# names the ways to run without one, and exits 2 at once instead of playing to nobody. A start
# with a display, a headless run and a screenshot print nothing on standard error unless asked
# (--verbose brings the info lines back).
set -euo pipefail
# A window brings up the GL driver and D-Bus, whose libraries keep allocations to process exit
# that the leak checker of the sanitizer build counts against us; our own leaks are caught by
# the unit tests and the headless runs.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
game="$1"
dir="$(mktemp -d)"
xvfb_pid=""
cleanup() { [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null; rm -rf "$dir"; }
trap cleanup EXIT
fail() { echo "$*"; exit 1; }

# No display, in each way a machine can lack one: nothing set, an X display that is not there,
# and a Wayland display that is not there (SDL falls back to its off-screen driver). A driver
# asked for by name (SDL_VIDEODRIVER=offscreen) is used as asked.
no_display_cases=(
  "nothing set|env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER"
  "an X display that is not there|env -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER DISPLAY=:1023"
  "a Wayland display that is not there|env -u DISPLAY -u SDL_VIDEODRIVER XDG_RUNTIME_DIR=$dir WAYLAND_DISPLAY=no-such-compositor"
)
for case in "${no_display_cases[@]}"; do
  what="${case%%|*}"; run="${case#*|}"
  status=0
  $run timeout 60 "$game" --prefs "$dir/prefs.db" > "$dir/out" 2> "$dir/err" || status=$?
  [ "$status" -eq 2 ] || fail "no display ($what): exit status $status, not 2: $(cat "$dir/err")"
  [ "$(wc -l < "$dir/err")" -eq 1 ] || fail "no display ($what): not one line: $(cat "$dir/err")"
  grep -q -- "--headless --autoplay" "$dir/err" || fail "no display ($what): $(cat "$dir/err")"
  grep -q -- "--screenshot" "$dir/err" || fail "no display ($what): $(cat "$dir/err")"
  [ ! -s "$dir/out" ] || fail "no display ($what): standard output: $(cat "$dir/out")"
done

# Runs that need no display say nothing on standard error by default.
env -u DISPLAY -u WAYLAND_DISPLAY "$game" --headless --autoplay --seconds 3 > "$dir/out" 2> "$dir/err"
[ ! -s "$dir/err" ] || fail "a headless run wrote to standard error: $(cat "$dir/err")"
tail -1 "$dir/out" | python3 -c 'import json, sys; json.load(sys.stdin)'
env -u DISPLAY -u WAYLAND_DISPLAY "$game" --screenshot "$dir/shot.png" --seconds 1 2> "$dir/err"
[ -s "$dir/shot.png" ] || fail "the screenshot was not written"
[ ! -s "$dir/err" ] || fail "a screenshot run wrote to standard error: $(cat "$dir/err")"
# --verbose brings the info lines back.
"$game" --headless --seconds 1 --verbose > /dev/null 2> "$dir/err"
grep -q '^\[info\]' "$dir/err" || fail "--verbose printed no info line"

# A window on a real display (a private X server, when one is installed): warnings and errors
# only (the machine may have no sound card: that is one warning line), info with --verbose.
if ! command -v Xvfb > /dev/null; then
  echo "no Xvfb: the window start is not checked"
  exit 0
fi
# A display number well above the ones people use, free of any other server.
n=$((400 + $$ % 500))
while [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ]; do n=$((n + 1)); done
Xvfb ":$n" -screen 0 800x1000x24 -nolisten tcp > /dev/null 2>&1 &
xvfb_pid=$!
for _ in $(seq 100); do [ -e "/tmp/.X11-unix/X$n" ] && break; sleep 0.1; done
[ -e "/tmp/.X11-unix/X$n" ] || fail "Xvfb did not start on :$n"
export DISPLAY=":$n"
"$game" --prefs "$dir/prefs.db" --seconds 3 > "$dir/out" 2> "$dir/err"
if grep -v -e '^\[warning\]' -e '^\[error\]' "$dir/err" | grep -q .; then
  fail "a window start printed more than warnings and errors: $(cat "$dir/err")"
fi
[ "$(grep -c . "$dir/err" || true)" -le 1 ] || fail "a window start printed: $(cat "$dir/err")"
"$game" --prefs "$dir/prefs.db" --seconds 3 --verbose > "$dir/out" 2> "$dir/err"
grep -q '^\[info\] RenderApp: window open' "$dir/err" || fail "--verbose: $(cat "$dir/err")"
grep -q 'fps$' "$dir/err" || fail "--verbose printed no frame count: $(cat "$dir/err")"
echo "no-display line, quiet starts and --verbose checked on $DISPLAY"
