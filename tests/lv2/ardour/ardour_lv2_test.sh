#!/bin/sh
# ardour_lv2_test.sh <lv2 folder> <plug-in URI> <channels> <bpm> <cycle_starts> <port values>
#
# Ardour 7, headless: builds a session (ardour7-lua, lv2_session.lua) that
# plays a quiet constant level through the LV2 plug-in, found on LV2_PATH, at
# <bpm> with the tempo port on "auto"; renders it with ardour7-export; checks
# that the cycle starts in the render fall on Ardour's beat grid, one per
# beat (rate "1"). Everything Ardour reads or writes stays in a folder of the
# test's own.
set -eu
lv2dir=$1 uri=$2 channels=$3 bpm=$4 detector=$5 values=$6
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d "${TMPDIR:-/tmp}/vantrel-ardour-lv2.XXXXXX")
trap 'rm -rf "$work"' EXIT
export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" XDG_CACHE_HOME="$work/home/.cache"
export XDG_DATA_HOME="$work/home/.local/share"
# The system bundles too: lilv (inside Ardour) learns the plug-in classes there.
export LV2_PATH="$lv2dir:/usr/lib/lv2"
unset VST_PATH LXVST_PATH LADSPA_PATH ARDOUR_LUA_PATH DISPLAY || true
mkdir -p "$XDG_CONFIG_HOME/ardour7/scripts"
cp "$here/vantrel_lv2_dc.lua" "$XDG_CONFIG_HOME/ardour7/scripts/"

# logged <log> <seconds> <command...>: on failure shows the output and how it ended.
logged() {
  log=$1 limit=$2; shift 2
  status=0; timeout -k 5 "$limit" "$@" >"$log" 2>&1 || status=$?
  [ $status -eq 0 ] && return 0
  cat "$log" >&2
  if [ $status -eq 124 ]; then echo "$1 did not end within $limit s" >&2; else echo "$1 failed ($status)" >&2; fi
  return $status
}

rate=48000
range_start=$((rate * 3 / 10))   # 0.3 s into the session: off the beat and bar grid
range_end=$((range_start + 6 * rate))
eval "$("$values")"
echo "== session: $uri on a $channels-channel track at $bpm bpm ($VANTREL_PORTS)" >&2
VANTREL_SESSION_DIR="$work/session" VANTREL_URI="$uri" VANTREL_CHANNELS=$channels VANTREL_BPM=$bpm \
  VANTREL_RATE=$rate VANTREL_PORTS=$VANTREL_PORTS VANTREL_RANGE_START=$range_start VANTREL_RANGE_END=$range_end \
  logged "$work/session.log" 60 ardour7-lua "$here/lv2_session.lua" || exit 1

echo "== rendering with ardour7-export" >&2
# Ardour quirk: ardour7-export (7.3) now and then never starts rendering (its
# butler and process threads wait on each other at export start, no plug-in
# code on any stack); a stuck export is retried once.
for attempt in 1 2; do
  status=0
  logged "$work/export.log" 30 ardour7-export -b float -o "$work/render.wav" "$work/session" vantrel || status=$?
  [ $status -eq 0 ] && break
  [ $status -eq 124 ] && [ $attempt -eq 1 ] && continue
  exit 1
done

"$detector" find "$work/render.wav" >"$work/starts.txt"
# Cycle starts against the session's beat grid (position = render sample +
# range start). Ardour quirks handled here:
#  - it starts rolling a little before the range (its pre-roll) and sends
#    the speed change there, so the aligned cycle starts outside the render;
#    the render's sample 0 is the file's edge, not a step, and is skipped;
#  - the positions it sends are rounded to its ticks (1/1920 beat) and seen
#    up to 17 samples off, so the first start is held to a hundredth of a
#    beat of the grid; each cycle may be a sample shorter than the beat (the
#    engine's single-precision tempo, truncated).
awk -v bpm="$bpm" -v cpb="$VANTREL_CYCLES_PER_BEAT" -v offset=$range_start '
  function abs(x) { return x < 0 ? -x : x }
  /^#/ { for (i = 1; i <= NF; i++) { if ($i == "rate") rate = $(i + 1) + 0; if ($i == "frames,") frames = $(i - 1) + 0 }
         period = rate * 60 / bpm / cpb; next }
  $1 > 0 { starts[n++] = $1 }
  END {
    expected = 0; for (p = period * (int(offset / period) + 1); p - offset < frames; p += period) expected++
    printf "render: %d samples at %d Hz, %s bpm, cycle %.1f samples; %d cycle starts, %d expected\n",
      frames, rate, bpm, period, n, expected
    bad = n != expected
    for (i = 0; i < n; i++) {
      pos = starts[i] + offset; k = int(pos / period + 0.5); dev = pos - k * period; note = ""
      if (i == 0 && abs(dev) > period / 100) { note = "  OFF GRID"; bad = 1 }
      if (i > 0 && abs(starts[i] - starts[i - 1] - period) > 1) { note = "  WRONG LENGTH"; bad = 1 }
      printf "  start %6d  session %7d  beat %2d %+.1f%s\n", starts[i], pos, k, dev, note
    }
    exit bad
  }' "$work/starts.txt"
