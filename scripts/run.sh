#!/usr/bin/env bash
# Sets up, builds (optimised) and runs the main job: the host, headless.
# Arguments are passed to cafe-host (see `cafe-host --help`).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake --preset release >/dev/null
cmake --build --preset release --target cafe-host
exec build/release/host/cafe-host "$@"
