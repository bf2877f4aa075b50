#!/usr/bin/env bash
# The demo: builds the plug-ins and the render command, synthesises a short
# stereo clip (a chord under a pattern of noise bursts), renders it through
# the stereo plug-in at 120 bpm, and writes the result, a plot of the five
# coefficients over time and spectrograms into out/demo/.
#
#   scripts/demo.sh         the Linux build: vantrel-stereo.so, natively
#   scripts/demo.sh --dll   the 32-bit Windows build: vantrel-stereo.dll under Wine
#
# The editor's screenshot is the Windows DLL's in both (drawn under Wine).
set -euo pipefail
platform=linux
case "${1:-}" in
  "") ;;
  --dll) platform=windows ;;
  *) echo "usage: scripts/demo.sh [--dll]" >&2; exit 2 ;;
esac
# Wine in the project's prefix (before the cd, while $0 still names this file).
. "$(dirname "$0")/wine-env.sh"
cd "$(dirname "$0")/.."
root="$PWD"
out="$root/out/demo"
build="$root/build/win32"
native="$root/build/native"
. tools/render/wine-path.sh

step() { echo "== $*" >&2; }

# --- What the demo needs -----------------------------------------------------
scripts/deps.sh

# --- The plug-ins and the render command ---------------------------------------
targets="vantrel-stereo vantrel-mono vantrel-render vantrel-testhost"
if [ $platform = linux ]; then
  step "building the Linux plug-ins and the render command in build/native"
  cmake --preset native >/dev/null
  # shellcheck disable=SC2086 # the target list is split on purpose
  cmake --build "$native" -j"${JOBS:-$(nproc)}" --target $targets >/dev/null
  plugin_dir="$native/plugins/vst2"
  suffix=so
else
  step "building the 32-bit plug-ins and the render command in build/win32"
  cmake --preset win32 >/dev/null
  # shellcheck disable=SC2086
  cmake --build "$build" -j"${JOBS:-$(nproc)}" --target $targets >/dev/null
  # The render command is the native program; it runs the DLL through the
  # Windows one under Wine.
  step "building the render command in build/native"
  cmake --preset native >/dev/null
  cmake --build "$native" -j"${JOBS:-$(nproc)}" --target vantrel-render >/dev/null
  plugin_dir="$build/plugins/vst2"
  suffix=dll
fi
plugin="$plugin_dir/vantrel-stereo.$suffix"
[ -f "$plugin" ] || { echo "demo: the build left no $plugin" >&2; exit 1; }

# Wine sets up its prefix once, inside a display so that later windows work;
# its messages stay out of the demo.
scripts/wine-session.sh true

# --- What a host sees of each plug-in ----------------------------------------
step "asking both plug-ins what a host sees (identity, pins, parameters)"
mkdir -p "$out"
for kind in stereo mono; do
  if [ $platform = linux ]; then
    "$native/tools/testhost/vantrel-testhost" "$plugin_dir/vantrel-$kind.so"
  else
    wine "$build/tools/testhost/vantrel-testhost.exe" "$plugin_dir/vantrel-$kind.dll"
  fi </dev/null >"$out/host-view-$kind.txt"
done

# --- The input: 9 s at 44100 Hz, stereo ---------------------------------------
# sox -R seeds its noise and dither the same on every run, so (with the
# render's fixed seed) the demo comes out the same every time.
step "synthesising the input"
mkdir -p "$out"
work="$(mktemp -d "${TMPDIR:-/tmp}/vantrel-demo.XXXXXX")"
trap 'rm -rf "$work"' EXIT
seconds=9
# A C major seventh chord of sawtooth tones, the same in both channels, with a
# slow swell so the moving filter has something steady to colour.
sox -R -n -r 44100 -c 4 "$work/tones.wav" synth "$seconds" sawtooth 130.81 sawtooth 164.81 sawtooth 196.00 \
  sawtooth 246.94
sox -R "$work/tones.wav" -c 2 "$work/chord.wav" remix 1-4 1-4 tremolo 0.25 40 gain -n -9
# Eighth-note bursts of pink noise at 120 bpm (one every 0.25 s).
sox -R -n -r 44100 -c 2 "$work/burst.wav" synth 0.06 pinknoise fade q 0.002 0.06 0.05 pad 0 0.19
sox -R "$work/burst.wav" "$work/bursts.wav" repeat $((seconds * 4 - 1)) gain -n -12
sox -R -m "$work/chord.wav" "$work/bursts.wav" -b 16 "$out/input.wav" trim 0 "$seconds" gain -n -3

# --- The render ---------------------------------------------------------------
step "rendering through $(basename "$plugin") at 120 bpm"
# The filter's gain moves with its coefficients, so the render is brought to
# a peak of -1 dB. A fixed seed makes the demo the same on every run.
tools/render/vantrel-render.sh --dll "$plugin" --seed 1010 --tempo 120 --normalize --coefficients "$out/coefficients.txt" \
  "$out/input.wav" "$out/output.wav"

# --- Pictures -----------------------------------------------------------------
step "plotting"
gnuplot <<GNUPLOT
set terminal pngcairo size 1200,600 font "DejaVu Sans,11"
set output "$out/coefficients.png"
set title "$(basename "$plugin") at 120 bpm, rate 1 cycle per beat, smoothing 3 %"
set xlabel "time (s)"
set ylabel "coefficient value"
set xrange [0:$seconds]
set yrange [-0.02:1.02]
set xtics 0.5
set grid xtics ytics
set key outside right top
plot "$out/coefficients.txt" using 2:3 with lines lw 2 title "a0", \
     "" using 2:4 with lines lw 2 title "a1", \
     "" using 2:5 with lines lw 2 title "a2", \
     "" using 2:6 with lines lw 2 title "b1", \
     "" using 2:7 with lines lw 2 title "b2"
GNUPLOT
# Left channel of each; this sox rejects a title option, the file names tell.
sox "$out/input.wav" -n remix 1 spectrogram -x 1200 -Y 400 -o "$out/input-spectrogram.png"
sox "$out/output.wav" -n remix 1 spectrogram -x 1200 -Y 400 -o "$out/output-spectrogram.png"

# --- Editor screenshot ----------------------------------------------------------
# The editor as a host shows it, drawn by tools/screenshot
# (vantrel-screenshot <dll> <out.png>) in a window under a virtual display:
# the 32-bit DLL's editor at 100 % and 200 % side by side, whichever build
# rendered. A failure here leaves the rest of the demo standing.
screenshot=""
step "drawing the editor"
shot_exe="$build/tools/screenshot/vantrel-screenshot.exe"
dll="$build/plugins/vst2/vantrel-stereo.dll"
if cmake --preset win32 >/dev/null &&
  cmake --build "$build" -j"${JOBS:-$(nproc)}" --target vantrel-stereo vantrel-screenshot >/dev/null &&
  scripts/wine-session.sh wine "$shot_exe" "$(wine_path "$dll")" "$(wine_path "$out/editor.png")" \
    </dev/null >/dev/null; then
  screenshot="$out/editor.png"
else
  echo "demo: the editor screenshot could not be made" >&2
fi

# --- Where everything is --------------------------------------------------------
echo
echo "Demo written to $out:"
echo "  what a host sees      $out/host-view-stereo.txt, $out/host-view-mono.txt"
echo "  input                 $out/input.wav"
echo "  output                $out/output.wav   (peak -1 dB)"
echo "  coefficients (text)   $out/coefficients.txt"
echo "  coefficients (plot)   $out/coefficients.png"
echo "  spectrograms          $out/input-spectrogram.png, $out/output-spectrogram.png"
[ -z "$screenshot" ] || echo "  editor                $screenshot"
