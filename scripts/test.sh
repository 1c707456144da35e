#!/usr/bin/env bash
# Sets up, builds with AddressSanitizer and UndefinedBehaviorSanitizer, runs every test,
# then the bounded fuzz runs. Any failure exits non-zero. Each phase's wall time is printed as
# "phase NAME: N s" and again, all of them, at the end.
set -euo pipefail
cd "$(dirname "$0")/.."
phases=()
phase_start=$SECONDS
phase_done() {
  phases+=("phase $1: $((SECONDS - phase_start)) s")
  echo "${phases[-1]}"
  phase_start=$SECONDS
}
bash scripts/setup.sh
phase_done setup
jobs=$(nproc)
cmake --preset asan >/dev/null
cmake --build --preset asan -j "$jobs"
phase_done "asan build"
ctest_log=build/asan/ctest-summary.log
ctest --preset asan -j "$jobs" | tee "$ctest_log"
phase_done tests
# The benchmarks are only compiled here, so they cannot rot unseen; they are run by hand.
cmake --preset release >/dev/null
cmake --build --preset release -j "$jobs"
phase_done "release build"
bash scripts/fuzz.sh
phase_done fuzz
printf '%s\n' "${phases[@]}"
# ctest's totals again as the closing line, after the fuzz output.
summary=$(grep -E '^[0-9]+% tests passed, [0-9]+ tests failed out of [0-9]+' "$ctest_log" | tail -n 1)
failed=$(sed -E 's/.* ([0-9]+) tests failed out of ([0-9]+).*/\1/' <<<"$summary")
total=$(sed -E 's/.* out of ([0-9]+).*/\1/' <<<"$summary")
echo "tests: $((total - failed)) passed, $failed failed"
