#!/usr/bin/env bash
# Free-runs the console with the real components for a while (default ten minutes after one of
# warm-up) and checks that its resident memory stays put.
#   soak.sh [SECONDS]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-660}

bash scripts/install-deps.sh --test
cmake -S . -B build/bench -DCMAKE_BUILD_TYPE=Release -DQUADRELL_BUILD_BENCH=ON >/dev/null
cmake --build build/bench -j2 --target quadrell_soak
QT_QPA_PLATFORM=offscreen build/bench/bench/quadrell_soak "$seconds"
