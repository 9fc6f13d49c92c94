#!/usr/bin/env bash
# A scripted operator session on a virtual display, for machines without one: builds and installs
# the console, runs the session and leaves the screenshots and the four saved bitmaps in a folder.
#   demo.sh [OUTPUT_FOLDER]   (default: demo-output)
set -euo pipefail
cd "$(dirname "$0")/.."
out=${1:-demo-output}

bash scripts/install-deps.sh --test
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build/release -j2
bash tests/e2e/run_installed.sh build/release "$out"
echo "Screenshots and bitmaps: $(realpath "$out")"
