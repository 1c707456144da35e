#!/usr/bin/env bash
# Builds the libFuzzer targets of the data road with clang in their own build folder and runs
# each for a bounded number of inputs from the seed corpus. Exits non-zero on a crash.
#   CAFE_FUZZ_BUILD_DIR  build folder (default build/fuzz)
#   CAFE_FUZZ_RUNS       inputs per fuzzer (default 100000)
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${CAFE_FUZZ_BUILD_DIR:-$root/build/fuzz}
runs=${CAFE_FUZZ_RUNS:-100000}
fuzzers=(fuzz_csv fuzz_decode fuzz_pack fuzz_bplist fuzz_layout)

CC=clang CXX=clang++ cmake -S "$root" -B "$build" -G Ninja \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCAFE_FUZZ=ON -DCAFE_SANITIZE=OFF -DCAFE_BUILD_BENCH=OFF \
  -DCAFE_WERROR=OFF >/dev/null
cmake --build "$build" --target "${fuzzers[@]}"

artifacts="$build/fuzz-artifacts"
mkdir -p "$artifacts"
# The fuzzers run side by side, each on one core; their reports follow in a fixed order.
run_one() {
  local f=$1 seeds="$root/tests/fuzz/corpus/${1#fuzz_}" scratch rc=0
  # New inputs go to a scratch corpus; the seeds in the tree stay as they are.
  scratch=$(mktemp -d)
  "$build/tests/fuzz/$f" -runs="$runs" -max_len=4096 -timeout=10 -print_final_stats=1 \
    -artifact_prefix="$artifacts/$f-" "$scratch" "$seeds" 2>"$build/$f.log" || rc=$?
  rm -rf "$scratch"
  return $rc
}
pids=()
for f in "${fuzzers[@]}"; do
  run_one "$f" &
  pids+=($!)
done
status=0
for i in "${!fuzzers[@]}"; do
  f=${fuzzers[$i]}
  echo "fuzz.sh: $f, $runs runs"
  if ! wait "${pids[$i]}"; then
    echo "fuzz.sh: $f failed; see $build/$f.log and $artifacts" >&2
    tail -n 40 "$build/$f.log" >&2
    status=1
  else
    grep -E "stat::number_of_executed_units|Done" "$build/$f.log" || true
  fi
done
exit $status
