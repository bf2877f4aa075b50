#!/bin/sh
# Bounded fuzz run of the host-session target (libFuzzer with AddressSanitizer
# and UndefinedBehaviorSanitizer) from the committed seed corpus, about a
# minute in all, shared between the stereo and the mono build; then the
# CLAP state-stream and event-list targets, 20 seconds each
# (CLAP_FUZZ_SECONDS), and the LV2 time-input target, 20 seconds
# (LV2_FUZZ_SECONDS), from their seeds. Any crash,
# sanitizer report or failed session check fails the run; the input that
# caused it is left in build/fuzz/.
# Usage: scripts/fuzz.sh [seconds]   (default 60)
set -eu
cd "$(dirname "$0")/.."
SECONDS_TOTAL=${1:-60}
scripts/fuzz-build.sh
# fuzz <target> <seconds> <seed folder> [libFuzzer options]: one bounded run,
# new inputs kept in build/fuzz/corpus-<target>.
fuzz() {
  work=build/fuzz/corpus-$1
  mkdir -p "$work"
  echo "== fuzz $1 for $2s" >&2
  (cd build/fuzz &&
    ./tests/fuzz/vantrel_fuzz_$1 -max_total_time="$2" -timeout=20 -rss_limit_mb=2048 -max_len=4096 \
      -print_final_stats=1 ${4:-} "../../$work" "../../$3")
}
per_kind=$((SECONDS_TOTAL / 2))
for kind in stereo mono; do
  fuzz "$kind" "$per_kind" tests/fuzz/corpus -dict=../../tests/fuzz/session.dict
done
clap_seconds=${CLAP_FUZZ_SECONDS:-20}
for target in clap_state clap_events; do
  fuzz "$target" "$clap_seconds" "tests/fuzz/${target}_corpus"
done
fuzz lv2_time "${LV2_FUZZ_SECONDS:-20}" tests/fuzz/lv2_time_corpus
