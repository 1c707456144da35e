#!/usr/bin/env bash
# Installs every build and test dependency from Debian's packages, skipping what is present.
set -euo pipefail

packages=(
  g++ cmake ninja-build pkg-config
  libcurl4-openssl-dev libxml2-dev librapidxml-dev rapidjson-dev zlib1g-dev libssl-dev nettle-dev libpng-dev libarchive-dev
  libgtest-dev libgmock-dev libbenchmark-dev libcpp-httplib-dev
  default-jdk-headless
  clang libclang-rt-14-dev
)
# Only the benchmarks use these: the other CSV readers and the graph search they are timed beside.
bench_packages=(
  libcsv-dev libfccp-dev libboost-graph-dev
)
packages+=("${bench_packages[@]}")

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done

if ((${#missing[@]})); then
  echo "setup: installing ${missing[*]}"
  sudo_cmd=()
  [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
else
  echo "setup: all dependencies present"
fi
