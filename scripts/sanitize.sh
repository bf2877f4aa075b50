#!/bin/sh
# The native tests under the sanitizers:
#   build/asan  AddressSanitizer (with LeakSanitizer) and UndefinedBehaviorSanitizer,
#               halting on the first report; every native ctest test.
#   build/tsan  ThreadSanitizer; the concurrency test and the CLAP and VST 3 threads tests.
# Both folders are configured from their presets in CMakePresets.json.
set -eu
cd "$(dirname "$0")/.."
JOBS=${JOBS:-$(nproc)}

echo "== AddressSanitizer + UndefinedBehaviorSanitizer (build/asan)" >&2
cmake --preset asan >/dev/null
cmake --build build/asan -j"$JOBS"
(cd build/asan &&
  ASAN_OPTIONS=halt_on_error=1:abort_on_error=1:detect_leaks=1:strict_string_checks=1:detect_stack_use_after_return=1 \
  UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
  ctest --output-on-failure -j"$JOBS")

echo "== ThreadSanitizer (build/tsan)" >&2
cmake --preset tsan >/dev/null
cmake --build build/tsan -j"$JOBS" --target concurrency_test clap_threads_test vst3_threads_test
(cd build/tsan &&
  TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1 VANTREL_STRESS_SECONDS=3 \
  ctest --output-on-failure -R '^(concurrency_test|clap\.clap_threads_test|vst3\.vst3_threads_test)$')
