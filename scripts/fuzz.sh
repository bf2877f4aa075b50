#!/bin/sh
# Bounded fuzz run of the host-session target (libFuzzer with AddressSanitizer
# and UndefinedBehaviorSanitizer) from the committed seed corpus, about a
# minute in all, shared between the stereo and the mono build; then the LV2
# time-input target from its own seeds (tests/fuzz/lv2_corpus) for 20 s. Any crash,
# sanitizer report or failed session check fails the run; the input that
# caused it is left in build/fuzz/.
# Usage: scripts/fuzz.sh [seconds] [LV2 seconds]   (defaults 60, 20)
set -eu
cd "$(dirname "$0")/.."
SECONDS_TOTAL=${1:-60}
LV2_SECONDS=${2:-20}
scripts/fuzz-build.sh
per_kind=$((SECONDS_TOTAL / 2))
for kind in stereo mono; do
  work=build/fuzz/corpus-$kind
  mkdir -p "$work"
  echo "== fuzz $kind for ${per_kind}s" >&2
  (cd build/fuzz &&
    ./tests/fuzz/vantrel_fuzz_$kind -max_total_time="$per_kind" -timeout=20 -rss_limit_mb=2048 -max_len=4096 \
      -print_final_stats=1 "../../$work" ../../tests/fuzz/corpus)
done
work=build/fuzz/corpus-lv2-time
mkdir -p "$work"
echo "== fuzz the LV2 time input for ${LV2_SECONDS}s" >&2
(cd build/fuzz &&
  ./tests/fuzz/vantrel_fuzz_lv2_time -max_total_time="$LV2_SECONDS" -timeout=20 -rss_limit_mb=2048 -max_len=8192 \
    -print_final_stats=1 "../../$work" ../../tests/fuzz/lv2_corpus)
