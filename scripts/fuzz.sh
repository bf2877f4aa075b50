#!/bin/sh
# Bounded fuzz run of the host-session target (libFuzzer with AddressSanitizer
# and UndefinedBehaviorSanitizer) from the committed seed corpus, about a
# minute in all, shared between the stereo and the mono build. Any crash,
# sanitizer report or failed session check fails the run; the input that
# caused it is left in build/fuzz/.
# Usage: scripts/fuzz.sh [seconds]   (default 60)
set -eu
cd "$(dirname "$0")/.."
SECONDS_TOTAL=${1:-60}
scripts/fuzz-build.sh
per_kind=$((SECONDS_TOTAL / 2))
for kind in stereo mono; do
  work=build/fuzz/corpus-$kind
  mkdir -p "$work"
  echo "== fuzz $kind for ${per_kind}s" >&2
  (cd build/fuzz &&
    ./tests/fuzz/vantrel_fuzz_$kind -max_total_time="$per_kind" -timeout=20 -rss_limit_mb=2048 -max_len=4096 \
      -dict=../../tests/fuzz/session.dict -print_final_stats=1 "../../$work" ../../tests/fuzz/corpus)
done
