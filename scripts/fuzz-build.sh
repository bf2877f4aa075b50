#!/bin/sh
# Configures and builds the fuzz targets (tests/fuzz/targets.txt) in build/fuzz (Clang 14 with
# libFuzzer, AddressSanitizer and UndefinedBehaviorSanitizer), from the fuzz
# preset in CMakePresets.json.
set -eu
cd "$(dirname "$0")/.."
. scripts/fuzz-targets.sh
cmake --preset fuzz >/dev/null
# shellcheck disable=SC2046 # one word per target
cmake --build build/fuzz -j"${JOBS:-$(nproc)}" --target $(fuzz_targets | sed 's/^/vantrel_fuzz_/')
