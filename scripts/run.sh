#!/usr/bin/env bash
# Installs what is missing, builds the console in Release and starts it with the simulated board.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build/release -j2

if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" ]]; then
  echo "No display to show the console on; start it under a virtual one with: xvfb-run -a build/release/bin/Quadrell"
  exit 1
fi
exec build/release/bin/Quadrell
