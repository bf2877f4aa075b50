#!/bin/sh
# Long fuzz run of the host-session target, outside the test command: each
# build (stereo, then mono) for the given time with one libFuzzer worker per
# core, from the committed seed corpus plus what earlier long runs found
# (kept in build/fuzz/corpus-long-<kind>). Stops at the first crash, leaving
# the input in build/fuzz/.
# Usage: scripts/fuzz-long.sh [seconds per build (default 1800)] [workers (default: cores)]
set -eu
cd "$(dirname "$0")/.."
SECONDS_EACH=${1:-1800}
WORKERS=${2:-$(nproc)}
scripts/fuzz-build.sh
for kind in stereo mono; do
  work=build/fuzz/corpus-long-$kind
  mkdir -p "$work"
  echo "== fuzz $kind for ${SECONDS_EACH}s with $WORKERS workers" >&2
  (cd build/fuzz &&
    ./tests/fuzz/vantrel_fuzz_$kind -fork="$WORKERS" -max_total_time="$SECONDS_EACH" -timeout=20 \
      -rss_limit_mb=2048 -max_len=4096 -len_control=0 -print_final_stats=1 "../../$work" ../../tests/fuzz/corpus)
done
