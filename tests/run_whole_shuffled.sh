#!/usr/bin/env bash
# Runs a GoogleTest binary as one process in a random order, printing the seed so that a failing
# order can be replayed: tests/run_whole_shuffled.sh BINARY [SEED].
set -euo pipefail
binary="$1"
seed="${2:-$(( (RANDOM << 15 | RANDOM) % 99999 + 1 ))}"
echo "random seed: $seed (replay: $binary --gtest_shuffle --gtest_random_seed=$seed)"
exec "$binary" --gtest_shuffle --gtest_random_seed="$seed" --gtest_brief=1
