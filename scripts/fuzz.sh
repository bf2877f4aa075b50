#!/bin/sh
# Bounded fuzz run of every target in tests/fuzz/targets.txt (libFuzzer with
# AddressSanitizer and UndefinedBehaviorSanitizer), each from its committed
# seed corpus: the host-session targets share the run's seconds (about a
# minute in all, between the stereo and the mono build); the CLAP state-stream
# and event-list targets, the VST 3 target and the LV2 time-input target run
# the seconds their row gives (20, VST 3 10; CLAP_FUZZ_SECONDS,
# VST3_FUZZ_SECONDS, LV2_FUZZ_SECONDS). Any crash, sanitizer
# report or failed session check fails the run; the input that caused it is
# left in build/fuzz/.
# Usage: scripts/fuzz.sh [seconds]   (default 60)
set -eu
cd "$(dirname "$0")/.."
. scripts/fuzz-targets.sh
SECONDS_TOTAL=${1:-60}
scripts/fuzz-build.sh
# fuzz <target> <seconds>: one bounded run from the target's seeds (and
# dictionary), new inputs kept in build/fuzz/corpus-<target>.
fuzz() {
  work=build/fuzz/corpus-$1
  dict=$(fuzz_field "$1" dict)
  [ "$dict" = - ] && dict= || dict=-dict=../../tests/fuzz/$dict
  mkdir -p "$work"
  echo "== fuzz $1 for $2s" >&2
  (cd build/fuzz &&
    ./tests/fuzz/vantrel_fuzz_$1 -max_total_time="$2" -timeout=20 -rss_limit_mb=2048 -max_len=4096 \
      -print_final_stats=1 $dict "../../$work" "../../tests/fuzz/$(fuzz_field "$1" seeds)")
}
sharing=$(fuzz_targets bounded share | wc -l)
for target in $(fuzz_targets); do
  bounded=$(fuzz_field "$target" bounded)
  case $bounded in
    share) seconds=$((SECONDS_TOTAL / sharing)) ;;
    *=*) variable=${bounded%%=*}
      eval "seconds=\${$variable:-${bounded#*=}}" ;;
    *) echo "bad bounded time \"$bounded\" of fuzz target $target" >&2; exit 2 ;;
  esac
  fuzz "$target" "$seconds"
done
