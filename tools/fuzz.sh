#!/usr/bin/env bash
# Builds the libFuzzer harnesses of the data readers (fuzz/) with clang into build-fuzz/ and runs
# each one for SECONDS (default 25): first over its regression inputs (fuzz/regressions/NAME,
# inputs that once crashed), then fuzzing from its seed corpus (fuzz/corpus/NAME, taken from the
# real assets). A crash, leak or hang fails the run and leaves its input in build-fuzz/findings/.
# Usage: tools/fuzz.sh [SECONDS] [NAME...]   (names: save_bucket scene anim)
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
seconds="${1:-25}"
shift || true
names=("$@")
((${#names[@]})) || names=(save_bucket scene anim)

# clang and its runtime (libFuzzer, sanitizers) come from Debian, only for this build.
missing=()
for p in clang libclang-rt-14-dev; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  sudo_cmd=()
  [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
  export DEBIAN_FRONTEND=noninteractive
  "${sudo_cmd[@]}" apt-get -o DPkg::Lock::Timeout=600 update -qq
  "${sudo_cmd[@]}" apt-get -o DPkg::Lock::Timeout=600 install -y -qq --no-install-recommends "${missing[@]}" >&2
fi

build="$root/build-fuzz"
if [ ! -f "$build/build.ninja" ]; then
  # Line tables only: full debug information of coroutines trips clang 14 under the sanitizers.
  CC=clang CXX=clang++ cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_CXX_FLAGS=-gline-tables-only \
    -DSTILT_FUZZ=ON -DSTILT_BENCH=OFF >&2
fi
targets=()
for n in "${names[@]}"; do targets+=("fuzz_$n"); done
cmake --build "$build" --target "${targets[@]}" >&2

export STILT_ASSETS="$root/assets"
export ASAN_OPTIONS="detect_leaks=1:allocator_may_return_null=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
mkdir -p "$build/findings"
status=0
for n in "${names[@]}"; do
  exe="$build/fuzz/fuzz_$n"
  if [ -d "$root/fuzz/regressions/$n" ] && [ -n "$(ls -A "$root/fuzz/regressions/$n")" ]; then
    "$exe" -runs=0 "$root/fuzz/regressions/$n"/* >"$build/findings/$n.regressions.log" 2>&1 ||
      { echo "fuzz_$n: a regression input fails again (see $build/findings/$n.regressions.log)"; status=1; }
  fi
  work="$build/corpus/$n"
  mkdir -p "$work"
  log="$build/findings/$n.log"
  if "$exe" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=16384 \
      -artifact_prefix="$build/findings/$n-" -print_final_stats=1 "$work" "$root/fuzz/corpus/$n" >"$log" 2>&1; then
    execs="$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' || echo '?')"
    echo "fuzz_$n: no crash in ${seconds} s, $execs runs"
  else
    echo "fuzz_$n: FOUND A FAULT (input and log in $build/findings/)"
    tail -40 "$log"
    status=1
  fi
done
exit "$status"
