#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each for a while (default 60 s), starting from the
# seed corpus in tests/fuzz/corpus. A crash stops the run with the input saved under build/fuzz.
#   fuzz.sh [SECONDS]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}

bash scripts/install-deps.sh
missing=()
for package in clang libclang-rt-14-dev; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
done
if [[ ${#missing[@]} -gt 0 ]]; then
  apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

CC=clang CXX=clang++ cmake -S . -B build/fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUADRELL_BUILD_FUZZERS=ON >/dev/null
cmake --build build/fuzz -j2 --target fuzz_device_config fuzz_component_string

for target in device_config:config component_string:path; do
  name=${target%%:*} seeds=${target##*:}
  work="build/fuzz/corpus-$name"
  mkdir -p "$work" "build/fuzz/artifacts-$name"
  echo "== fuzz_$name for ${seconds}s"
  status=0
  "build/fuzz/tests/fuzz/fuzz_$name" -max_total_time="$seconds" -max_len=8192 -print_final_stats=1 \
    -artifact_prefix="build/fuzz/artifacts-$name/" "$work" "tests/fuzz/corpus/$seeds" >"build/fuzz/$name.log" 2>&1 ||
    status=$?
  grep -E "^stat::(number_of_executed_units|new_units_added)|ERROR|SUMMARY" "build/fuzz/$name.log" || true
  if [[ $status -ne 0 ]]; then
    tail -n 40 "build/fuzz/$name.log" >&2
    echo "fuzz_$name found a crash: see build/fuzz/artifacts-$name" >&2
    exit 1
  fi
done
