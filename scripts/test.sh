#!/usr/bin/env bash
# Sets up, builds with AddressSanitizer and UndefinedBehaviorSanitizer, runs every test,
# then the bounded fuzz runs. Any failure exits non-zero.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
jobs=$(nproc)
cmake --preset asan >/dev/null
cmake --build --preset asan -j "$jobs"
ctest_log=build/asan/ctest-summary.log
ctest --preset asan -j "$jobs" | tee "$ctest_log"
# The benchmarks are only compiled here, so they cannot rot unseen; they are run by hand.
cmake --preset release >/dev/null
cmake --build --preset release -j "$jobs"
bash scripts/fuzz.sh
# ctest's totals again as the closing line, after the fuzz output.
summary=$(grep -E '^[0-9]+% tests passed, [0-9]+ tests failed out of [0-9]+' "$ctest_log" | tail -n 1)
failed=$(sed -E 's/.* ([0-9]+) tests failed out of ([0-9]+).*/\1/' <<<"$summary")
total=$(sed -E 's/.* out of ([0-9]+).*/\1/' <<<"$summary")
echo "tests: $((total - failed)) passed, $failed failed"
