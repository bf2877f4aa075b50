#!/usr/bin/env bash
# The benchmarks: the effect's audio path against a bare biquad, natively
# (stereo and mono builds) and through the shipped DLLs of each width under
# Wine (stereo ns per frame, mono ns per sample, their ratio, each against
# the bare loop built by the same compiler), then the render command's
# real-time factor (i686 DLL under Wine). Prints the figures; these are
# measurements, not tests.
#
#   scripts/bench.sh [benchmark options for the native programs]
#   DLL_BENCH_RUNS=n   runs per DLL loop (the median is reported; default 15)
set -euo pipefail
# Wine in the project's prefix (before the cd, while $0 still names this file).
. "$(dirname "$0")/wine-env.sh"
cd "$(dirname "$0")/.."
root="$PWD"
jobs="${JOBS:-$(nproc)}"

scripts/deps.sh

cmake --preset native >/dev/null
cmake --build build/native -j"$jobs" --target vantrel-bench-stereo vantrel-bench-mono >/dev/null
for width in win32 win64; do
  cmake --preset $width >/dev/null
  cmake --build build/$width -j"$jobs" --target vantrel-stereo vantrel-mono vantrel-dll-bench vantrel-render >/dev/null
done

for kind in stereo mono; do
  echo "== native $kind effect against the reference biquad" >&2
  build/native/bench/vantrel-bench-$kind "$@"
done
for width in win32 win64; do
  echo "== $width DLLs under Wine against the reference biquad" >&2
  dir="$root/build/$width"
  wine "$dir/bench/vantrel-dll-bench.exe" "Z:$dir/plugins/vst2/vantrel-stereo.dll" "Z:$dir/plugins/vst2/vantrel-mono.dll" \
    "${DLL_BENCH_RUNS:-15}"
done
# The render command sets up a missing prefix itself, in an untimed first run.
echo "== render command" >&2
bench/render_rtf.sh
