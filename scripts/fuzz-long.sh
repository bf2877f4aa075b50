#!/bin/sh
# Long fuzz run of the host-session target, outside the test command: each
# build (stereo, then mono) for the given time with the given number of
# libFuzzer workers, from the committed seed corpus plus what earlier long
# runs found (kept in build/fuzz/corpus-long-<kind>). Stops at the first
# crash, leaving the input in build/fuzz/. Each build's output goes to
# build/fuzz/long-<kind>.log; the last line per build gives the sessions run,
# the coverage and the crashes (fork mode's cov: counts edges and features).
# On a shared machine run it niced: nice -n 19 scripts/fuzz-long.sh 1800 6
# Usage: scripts/fuzz-long.sh [seconds per build (default 1800)] [workers (default: cores)]
set -eu
cd "$(dirname "$0")/.."
SECONDS_EACH=${1:-1800}
WORKERS=${2:-$(nproc)}
scripts/fuzz-build.sh
status=0
for kind in stereo mono; do
  work=build/fuzz/corpus-long-$kind
  mkdir -p "$work"
  echo "== fuzz $kind for ${SECONDS_EACH}s with $WORKERS workers" >&2
  (cd build/fuzz &&
    ./tests/fuzz/vantrel_fuzz_$kind -fork="$WORKERS" -max_total_time="$SECONDS_EACH" -timeout=20 \
      -rss_limit_mb=2048 -max_len=4096 -len_control=0 -dict=../../tests/fuzz/session.dict -print_final_stats=1 \
      "../../$work" ../../tests/fuzz/corpus \
      >"long-$kind.log" 2>&1) || status=$?
  grep '^#[0-9]*: cov:' "build/fuzz/long-$kind.log" | tail -n 1 | sed "s/^/$kind: /" >&2
  [ "$status" -eq 0 ] || { grep -m1 -E 'ERROR|session check failed' "build/fuzz/long-$kind.log" >&2; exit "$status"; }
done
