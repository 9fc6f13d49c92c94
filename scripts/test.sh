#!/usr/bin/env bash
# Installs what is missing, builds the console with its tests and runs every test through CTest on
# Qt's offscreen platform.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh --test
cmake -S . -B build/test -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUADRELL_BUILD_TESTS=ON >/dev/null
cmake --build build/test -j2
QT_QPA_PLATFORM=offscreen ctest --test-dir build/test --output-on-failure -j2 --timeout 300
