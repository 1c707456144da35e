#!/usr/bin/env bash
# Sets up, builds with AddressSanitizer and UndefinedBehaviorSanitizer, runs every test,
# then the bounded fuzz runs. Any failure exits non-zero.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
jobs=$(nproc)
cmake --preset asan >/dev/null
cmake --build --preset asan -j "$jobs"
ctest --preset asan -j "$jobs"
# The benchmarks are only compiled here, so they cannot rot unseen; they are run by hand.
cmake --preset release >/dev/null
cmake --build --preset release -j "$jobs"
if [ -f scripts/fuzz.sh ]; then
  bash scripts/fuzz.sh
fi
