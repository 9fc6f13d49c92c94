#!/usr/bin/env bash
# Installs the built console into a folder of its own and runs the operator's session against it.
#   run_installed.sh BUILD_FOLDER OUTPUT_FOLDER
set -euo pipefail
build=$(realpath "$1")
prefix="$build/e2e-prefix"
rm -rf "$prefix"
cmake --install "$build" --prefix "$prefix" >/dev/null
exec bash "$(dirname "$0")/operator_session.sh" "$prefix" "$2"
