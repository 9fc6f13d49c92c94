#!/usr/bin/env bash
# The whole suite once more, built with AddressSanitizer and UndefinedBehaviorSanitizer; any report
# fails the run. Leaks are left to the valgrind run (the memcheck-labelled test), which can tell the
# libraries' one-time allocations from ours; valgrind itself cannot run under the sanitizers.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh --test
flags="-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=all"
cmake -S . -B build/sanitized -DCMAKE_BUILD_TYPE=Debug -DQUADRELL_BUILD_TESTS=ON \
  -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_EXE_LINKER_FLAGS="$flags" >/dev/null
# Set before building: the build runs a sanitized tool of ours too (the icon export). Strict string
# checks stay off: X's keyboard library hands strndup buffers without a terminator, which that check
# reports although strndup never reads past its length.
export ASAN_OPTIONS=detect_leaks=0:abort_on_error=1:detect_stack_use_after_return=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
cmake --build build/sanitized -j2
QT_QPA_PLATFORM=offscreen ctest --test-dir build/sanitized --output-on-failure -j2 --timeout 600 -LE memcheck
