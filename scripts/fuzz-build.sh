#!/bin/sh
# Configures and builds the fuzz targets in build/fuzz (Clang 14 with
# libFuzzer, AddressSanitizer and UndefinedBehaviorSanitizer), from the fuzz
# preset in CMakePresets.json.
set -eu
cd "$(dirname "$0")/.."
cmake --preset fuzz >/dev/null
cmake --build build/fuzz -j"${JOBS:-$(nproc)}" --target vantrel_fuzz_stereo vantrel_fuzz_mono \
  vantrel_fuzz_clap_state vantrel_fuzz_clap_events vantrel_fuzz_lv2_time
