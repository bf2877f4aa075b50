#!/usr/bin/env bash
# The benchmarks: the effect's audio path against a bare biquad (stereo and
# mono, native build) and the render command's real-time factor (i686 DLL
# under Wine). Prints the figures; these are measurements, not tests.
set -euo pipefail
cd "$(dirname "$0")/.."
root="$PWD"
jobs="$(nproc)"

[ ! -x scripts/deps.sh ] || scripts/deps.sh

[ -f build/native/CMakeCache.txt ] || cmake -S . -B build/native >/dev/null
cmake --build build/native -j"$jobs" --target vantrel-bench-stereo vantrel-bench-mono >/dev/null
[ -f build/win32/CMakeCache.txt ] ||
  cmake -S . -B build/win32 -DCMAKE_TOOLCHAIN_FILE="$root/cmake/toolchain-i686-mingw.cmake" >/dev/null
cmake --build build/win32 -j"$jobs" --target vantrel-stereo vantrel-render >/dev/null

for kind in stereo mono; do
  echo "== $kind effect against the reference biquad" >&2
  build/native/bench/vantrel-bench-$kind "$@"
done
echo "== render command" >&2
wineboot -i </dev/null >/dev/null 2>&1 || true
bench/render_rtf.sh
