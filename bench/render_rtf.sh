#!/usr/bin/env bash
# Real-time factor of the render command on a 60-second stereo file at
# 44100 Hz: the whole command (sox in and out, Wine's start, the DLL) and the
# processing loop alone, each as processing time / audio duration.
#
#   bench/render_rtf.sh [PLUGIN.dll]     (default: build/win32's stereo DLL)
set -euo pipefail
# Wine quiet, in the project's prefix (before the cd, while $0 still names
# this file).
. "$(dirname "$0")/../scripts/wine-env.sh"
cd "$(dirname "$0")/.."
build="${VANTREL_BUILD:-$PWD/build/win32}"
dll="${1:-$build/plugins/vst2/vantrel-stereo.dll}"
seconds=60

work="$(mktemp -d "${TMPDIR:-/tmp}/vantrel-rtf.XXXXXX")"
trap 'rm -rf "$work"' EXIT
sox -n -r 44100 -c 2 -b 16 "$work/in.wav" synth "$seconds" pinknoise sawtooth 110 gain -n -6

# One untimed run, so that Wine's first start in a session (and setting up a
# missing prefix) is not counted.
tools/render/vantrel-render.sh --dll "$dll" --no-progress "$work/in.wav" "$work/out.wav" >/dev/null 2>&1

start=$(date +%s.%N)
tools/render/vantrel-render.sh --dll "$dll" --no-progress --timing "$work/in.wav" "$work/out.wav" 2>"$work/timing"
end=$(date +%s.%N)
loop=$(sed -n 's/.* in \([0-9.]*\) s: real-time factor.*/\1/p' "$work/timing" | tail -n 1)

awk -v start="$start" -v end="$end" -v loop="$loop" -v secs="$seconds" -v dll="$(basename "$dll")" 'BEGIN {
  total = end - start
  printf "render command, %d s of stereo audio at 44100 Hz through %s:\n", secs, dll
  printf "  whole command    %7.3f s   real-time factor %.4f (%.0fx faster than real time)\n", total, total / secs, secs / total
  if (loop != "")
    printf "  processing loop  %7.3f s   real-time factor %.5f (%.0fx faster than real time)\n", loop, loop / secs, secs / loop
}'
