#!/bin/sh
# LMMS renders a song with the effect DLL on a quiet constant source, from
# the command line, through its Wine bridge (lmms-vst-server's
# RemoteVstPlugin); the effect's cycle starts in the render must fall on
# every beat of the song's tempo.
#
#   lmms_render_test.sh --dll DLL --bpm BPM --tempo auto|BPM --work DIR \
#       --cycle-starts TOOL --parameters TOOL --wineprefix DIR [--emulator wine]
#
# --tempo auto: the effect follows the tempo in LMMS's time information;
# a number: the effect runs on its own tempo parameter. The two tools are
# tests/hosts/cycle_starts and tests/hosts/lmms/lmms_vst_parameters of the
# same build; --emulator runs them (Windows builds). --wineprefix: the
# prefix for LMMS's bridge, made when missing.
set -eu

here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/../../.." && pwd)"
emulator=""
while [ $# -gt 0 ]; do
  case $1 in
    --dll) dll=$2 ;;
    --bpm) bpm=$2 ;;
    --tempo) tempo=$2 ;;
    --work) work=$2 ;;
    --cycle-starts) cycle_starts=$2 ;;
    --parameters) parameters=$2 ;;
    --emulator) emulator=$2 ;;
    --wineprefix) wineprefix=$2 ;;
    *) echo "lmms_render_test: unknown option $1" >&2; exit 2 ;;
  esac
  shift 2
done

fail() { echo "FAIL: $*" >&2; exit 1; }
# A path as the tools see it: Wine's Z: drive for Windows builds.
tool_path() { if [ -n "$emulator" ]; then printf 'Z:%s' "$1"; else printf '%s' "$1"; fi; }
tool() { WINEPREFIX="$tools_prefix" $emulator "$@"; }

rate=44100
beats=16
ticks_per_beat=48  # LMMS counts 192 ticks to a 4/4 bar
[ $((rate * 60 % bpm)) -eq 0 ] || fail "$bpm bpm has no whole number of samples per beat at $rate Hz"
beat=$((rate * 60 / bpm))
[ -f "$dll" ] || fail "no DLL at $dll (build it first: scripts/build.sh win32)"
command -v lmms >/dev/null || fail "lmms is not installed (scripts/deps.sh installs lmms:i386 and lmms-vst-server:i386)"

. "$root/scripts/wine-env.sh"  # quiet Wine; the tools run in the project's prefix
tools_prefix=$WINEPREFIX
rm -rf "$work"
mkdir -p "$work/home"
source_wav="$work/source.wav"
project="$work/project.mmp"
config="$work/lmmsrc.xml"
output="$work/render.wav"
log="$work/lmms.log"

# The source holds -60 dBFS: LMMS clips its output at full scale, and the
# random coefficients can make the filter ring up by 40 dB.
seconds=$(awk -v b=$beats -v t="$bpm" 'BEGIN { print b * 60 / t + 1 }')
tool "$cycle_starts" source "$(tool_path "$source_wav")" "$seconds" 0.001 || fail "cannot write the source"
tool "$parameters" "$tempo" >"$work/parameters.txt" || fail "no parameters for tempo $tempo"
params=$(tr -d '\r' <"$work/parameters.txt")
sed -e "s|@BPM@|$bpm|g" -e "s|@SOURCE@|$source_wav|g" -e "s|@DLL@|$dll|g" -e "s|@TICKS@|$((beats * ticks_per_beat))|g" \
    -e "s|@PARAMETERS@|$params|" "$here/cycle_project.mmp.in" >"$project"

# A configuration of our own, so nothing from ~ is used. LMMS writes it back
# (paths, recent files) when it quits, so each run starts from a fresh copy.
# syncvstplugins: LMMS shares its transport with the bridge, as its setup
# dialog's "sync VST plugins" does; without it the bridge complains that
# its shared memory is missing and fills the time record from its own copy.
cat >"$config" <<EOF
<?xml version="1.0"?>
<!DOCTYPE lmms-config-file>
<lmms version="1.2.2">
  <paths workingdir="$work/home/" vstdir="$(dirname "$dll")/" artwork="" backgrounddir="" fldir="" gigdir=""
         ladspadir="" lv2dir="" sf2dir="" stkdir=""/>
  <ui syncvstplugins="1"/>
  <app nommpz="1"/>
  <mixer framesperaudiobuffer="256" audiodev="Dummy (no sound output)" mididev="Dummy MIDI"/>
</lmms>
EOF

# LMMS's bridge runs in a Wine prefix of its own, beside the project's: the
# waits below then concern the bridge alone, and the session's Wine, which
# the other tests share, runs on undisturbed (waiting for its server to end
# made the next tests start Wine afresh, stalling them for up to a minute).
# A crash in the bridge must not wait on Wine's crash dialog.
export WINEPREFIX="$wineprefix" WINEDLLOVERRIDES="winedbg.exe=d"
if [ ! -f "$wineprefix/system.reg" ]; then
  timeout 120 xvfb-run -a wineboot -i </dev/null >/dev/null 2>&1 || fail "cannot make the Wine prefix $wineprefix"
fi
# wineserver -w waits for every Wine program of the prefix: before, so that
# the bridge starts a server of its own on LMMS's display; after, so that
# the bridge has gone when the render is read.
timeout 60 wineserver -w || fail "Wine programs of $wineprefix did not end within 60 s"
started=$(date +%s)
status=0
# LMMS renders without a window, but the bridge opens the plug-in's editor:
# a virtual display of its own.
timeout 120 xvfb-run -a -s "-screen 0 1024x768x24" \
  lmms --allowroot -c "$config" render "$project" -o "$output" -f wav -x 1 -a </dev/null >"$log" 2>&1 || status=$?
timeout 60 wineserver -w || fail "the bridge did not end within 60 s after LMMS"
echo "LMMS rendered in $(($(date +%s) - started)) s (exit status $status)"
if [ $status -ne 0 ] || [ ! -s "$output" ]; then
  cat "$log" >&2
  [ $status -eq 124 ] && fail "LMMS did not finish within 120 s"
  fail "LMMS did not render $output (exit status $status)"
fi
# When the bridge cannot load the plug-in, LMMS may still render the song
# without the effect and exit 0 (or abort): the bridge's log line proves the load.
grep -q "unique ID" "$log" || { cat "$log" >&2; fail "LMMS's bridge did not load $dll"; }

status=0
tool "$cycle_starts" find "$(tool_path "$output")" >"$work/found.txt" || status=$?
[ $status -ne 3 ] || fail "the two channels of $output start their cycles apart"
[ $status -eq 0 ] || fail "cannot read $output"
tr -d '\r' <"$work/found.txt" >"$work/starts.txt"

if [ "$tempo" = auto ]; then path="LMMS's time information (tempo auto)"; else path="the effect's tempo parameter ($tempo bpm)"; fi
echo "project $bpm bpm, $beat samples a beat; cycle tempo from $path"
# Beats 1 to beats-1 must each hold one start and nothing else may start in
# between (the detector cannot see the start on sample 0, and the note's end
# makes the source stop being constant). Allowed: 2 samples, because a bar
# alignment with no distance left starts the aligned cycle one sample late,
# plus 1 sample a beat, because the effect truncates each cycle to whole
# samples from a single-precision tempo (100 bpm gives 26459, not 26460).
awk -v beat="$beat" -v beats="$beats" -v bpm="$bpm" -v rate="$rate" '
  /^#/ { header = $0; next }
  $1 < beat / 2 || $1 > (beats - 0.5) * beat { next }
  {
    k = int($1 / beat + 0.5); off = $1 - k * beat
    if (off < -2 - k || off > 2 + k) { printf "start at %d is %+d samples from beat %d\n", $1, off, k; bad++ }
    if (k in seen) { printf "a second start at %d in beat %d\n", $1, k; bad++ }
    seen[k] = $1
    printf "beat %2d: grid %7d, cycle start %7d (%+d)\n", k, k * beat, $1, off
    if (last) { gap = $1 - last; if (gap < min || !min) min = gap; if (gap > max) max = gap }
    last = $1
  }
  END {
    for (k = 1; k < beats; ++k) if (!(k in seen)) { printf "no cycle start near beat %d (sample %d)\n", k, k * beat; bad++ }
    if (min) printf "cycles %d to %d samples long = %.3f to %.3f bpm (the project: %d bpm)\n",
                    min, max, rate * 60 / max, rate * 60 / min, bpm
    if (bad) { print header; exit 1 }
  }' "$work/starts.txt" || fail "the cycle starts do not fall on the beats of $bpm bpm (all found: $work/starts.txt)"
peak=$(sed -n 's/^# .*peak \([0-9.e+-]*\).*/\1/p' "$work/starts.txt")
awk -v p="$peak" 'BEGIN { exit !(p != "" && p < 0.99) }' || fail "the render peaks at ${peak:-?}: clipped or unread"
echo "PASS: $((beats - 1)) cycle starts on the beats of $bpm bpm, peak $peak"
