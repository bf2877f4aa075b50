#!/bin/sh
# Long fuzz run outside the test command: each target for the given time with
# the given number of libFuzzer workers (fork mode), from its committed seed
# corpus plus what earlier long runs found (kept in
# build/fuzz/corpus-long-<target>). Targets: the names in
# tests/fuzz/targets.txt (the host session of each variant, the CLAP state
# streams and event lists, the LV2 time input); default all.
# Stops at the first crash, leaving the input in build/fuzz/. Each target's
# output goes to build/fuzz/long-<target>.log; the last line per target gives
# the sessions run, the coverage and the crashes (fork mode's cov: counts
# edges and features).
# On a shared machine run it niced: nice -n 19 scripts/fuzz-long.sh 1800 6
# Usage: scripts/fuzz-long.sh [seconds per target (default 1800)] [workers (default: cores)] [target...]
set -eu
cd "$(dirname "$0")/.."
. scripts/fuzz-targets.sh
SECONDS_EACH=${1:-1800}
WORKERS=${2:-$(nproc)}
# shellcheck disable=SC2046 # one word per target name
[ $# -gt 2 ] && shift 2 || set -- $(fuzz_targets)
scripts/fuzz-build.sh
status=0
for target in "$@"; do
  seeds=tests/fuzz/$(fuzz_field "$target" seeds)
  dict=$(fuzz_field "$target" dict)
  [ "$dict" = - ] && dict= || dict=-dict=../../tests/fuzz/$dict
  work=build/fuzz/corpus-long-$target
  mkdir -p "$work"
  echo "== fuzz $target for ${SECONDS_EACH}s with $WORKERS workers" >&2
  (cd build/fuzz &&
    ./tests/fuzz/vantrel_fuzz_$target -fork="$WORKERS" -max_total_time="$SECONDS_EACH" -timeout=20 \
      -rss_limit_mb=2048 -max_len=4096 -len_control=0 $dict -print_final_stats=1 \
      "../../$work" "../../$seeds" \
      >"long-$target.log" 2>&1) || status=$?
  grep '^#[0-9]*: cov:' "build/fuzz/long-$target.log" | tail -n 1 | sed "s/^/$target: /" >&2
  [ "$status" -eq 0 ] || { grep -m1 -E 'ERROR|session check failed' "build/fuzz/long-$target.log" >&2; exit "$status"; }
done
