#!/usr/bin/env bash
# The benchmarks: the effect's audio path against a bare biquad (stereo and
# mono, native build) and the render command's real-time factor (i686 DLL
# under Wine). Prints the figures; these are measurements, not tests.
set -euo pipefail
# Wine in the project's prefix (before the cd, while $0 still names this file).
. "$(dirname "$0")/wine-env.sh"
cd "$(dirname "$0")/.."
jobs="$(nproc)"

scripts/deps.sh

cmake --preset native >/dev/null
cmake --build build/native -j"$jobs" --target vantrel-bench-stereo vantrel-bench-mono >/dev/null
cmake --preset win32 >/dev/null
cmake --build build/win32 -j"$jobs" --target vantrel-stereo vantrel-render >/dev/null

for kind in stereo mono; do
  echo "== $kind effect against the reference biquad" >&2
  build/native/bench/vantrel-bench-$kind "$@"
done
# The render command sets up a missing prefix itself, in an untimed first run.
echo "== render command" >&2
bench/render_rtf.sh
