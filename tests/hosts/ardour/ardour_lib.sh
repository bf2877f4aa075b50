# Sourced by the Ardour tests: Ardour's environment in a folder of the
# test's own, and one render of a session through a plug-in, checked against
# Ardour's beat grid.

step() { echo "== $*" >&2; }
# logged <log file> <command...>: runs an Ardour program for at most a minute;
# on failure shows its output and how it ended.
logged() {
  log=$1; shift
  status=0; timeout -k 5 60 "$@" >"$log" 2>&1 || status=$?
  [ $status -eq 0 ] && return 0
  cat "$log" >&2
  if [ $status -eq 124 ]; then echo "$1 did not end within 60 s" >&2; else echo "$1 failed ($status)" >&2; fi
  exit 1
}

# ardour_home <work>: everything Ardour reads or writes goes below <work>; no
# plug-in path of the caller's reaches it; the DC source script is in place.
ardour_home() {
  export HOME="$1/home" XDG_CONFIG_HOME="$1/home/.config" XDG_CACHE_HOME="$1/home/.cache"
  export XDG_DATA_HOME="$1/home/.local/share"
  unset VST_PATH LXVST_PATH LADSPA_PATH LV2_PATH ARDOUR_LUA_PATH DISPLAY || true
  # Ardour quirk: on a processor with AVX-512, Ardour 7.3 mixes buffers with
  # its AVX-512 routine (x86_avx512f_mix_buffers_no_gain), which now and then
  # writes past the end of an export channel's buffer (PortExportChannel::read
  # on the process thread, caught by a watchpoint on the heap header after
  # it); glibc then aborts the export as it frees the export graph, in up to
  # one export in three, with or without a plug-in in the session.
  # ARDOUR_FPU_FLAGS masks the processor features Ardour uses: all but
  # AVX-512F (0x80) keeps it on its AVX routines.
  export ARDOUR_FPU_FLAGS=127
  mkdir -p "$HOME" "$XDG_CONFIG_HOME/ardour7/scripts"
  cp "$ardour_dir/vantrel_test_dc.lua" "$XDG_CONFIG_HOME/ardour7/scripts/"
}

# ardour_index <work> <scanner> <file> <name>: starts Ardour once (it makes
# its configuration folder), then indexes the plug-in file or bundle with
# one of Ardour's scanners, whose log must name <name> as found.
ardour_index() {
  step "starting Ardour once (its configuration folder)"
  echo 'quit ()' >"$1/quit.lua"
  logged "$1/first-start.log" ardour7-lua "$1/quit.lua"
  step "indexing $(basename "$3") with Ardour's $(basename "$2")"
  LD_LIBRARY_PATH=/usr/lib/ardour7${LD_LIBRARY_PATH:+:$LD_LIBRARY_PATH} \
    timeout -k 5 60 "$2" -f "$3" >"$1/scan.log" 2>&1 || true
  cat "$1/scan.log" >&2
  grep -q "Found Plugin: .*$4" "$1/scan.log" || { echo "the scanner did not find $4" >&2; exit 1; }
}

# ardour_vst3_index <work> <bundle> <name>: a copy of the VST 3 bundle on
# VST3_PATH below <work>, indexed with Ardour's VST 3 scanner.
ardour_vst3_index() {
  unset VST3_PATH || true
  export VST3_PATH="$1/vst3"
  mkdir -p "$VST3_PATH"
  cp -r "$2" "$VST3_PATH/"
  copy="$VST3_PATH/$(basename "$2")"
  # Ardour quirk: as for VST 2, it takes the scanner's cache entry only when
  # the entry is newer than the module by whole seconds.
  find "$copy" -exec touch -d '-1 minute' {} +
  ardour_index "$1" /usr/lib/ardour7/ardour-vst3-scanner "$copy" "$3"
}

# render_on_beat_grid <work> <plug-in> <type> <channels> <bpm> <cycle_starts> <values program> [<its argument>]
#   <plug-in>: the name Ardour lists (LXVST, VST3) or the URI (LV2); <type>:
#   the ARDOUR.PluginType; the values program prints VANTREL_PARAMS (what the
#   session sets on the plug-in) and VANTREL_CYCLES_PER_BEAT.
render_on_beat_grid() {
  work=$1 name=$2 type=$3 channels=$4 bpm=$5 detector=$6 values=$7 values_arg=${8:-}
  rate=48000
  range_start=$((rate * 3 / 10))   # 0.3 s into the session: off the beat and bar grid
  range_end=$((range_start + 6 * rate))
  eval "$("$values" $values_arg)"
  step "building the session: $name on a $channels-channel track at $bpm bpm ($VANTREL_PARAMS)"
  VANTREL_SESSION_DIR="$work/session" VANTREL_SESSION_NAME=vantrel VANTREL_PLUGIN="$name" VANTREL_PLUGIN_TYPE=$type \
    VANTREL_CHANNELS=$channels VANTREL_BPM=$bpm VANTREL_RATE=$rate VANTREL_PARAMS=$VANTREL_PARAMS \
    VANTREL_RANGE_START=$range_start VANTREL_RANGE_END=$range_end \
    logged "$work/session.log" ardour7-lua "$ardour_dir/vantrel_session.lua"
  grep "^parameter" "$work/session.log" >&2

  step "rendering with ardour7-export"
  # Ardour quirk: ardour7-export (7.3) now and then never starts rendering: its
  # main thread waits in Session::start_audio_export for the butler thread,
  # which waits for the process thread (seen about once in 50 exports, with no
  # plug-in code on any thread's stack). A stuck export is retried once.
  for attempt in 1 2; do
    status=0
    timeout -k 5 30 ardour7-export -b float -o "$work/render.wav" "$work/session" vantrel >"$work/export.log" 2>&1 ||
      status=$?
    [ $status -eq 0 ] && break
    cat "$work/export.log" >&2
    [ $status -eq 124 ] || { echo "ardour7-export failed ($status)" >&2; exit 1; }
    echo "ardour7-export did not end within 30 s (attempt $attempt)" >&2
    [ $attempt -eq 2 ] && exit 1
  done

  "$detector" find "$work/render.wav" 0 >"$work/starts.txt"
  # Cycle starts against the beat grid of the session (position = render sample
  # + range start): the first start on a beat, then one start per beat, each a
  # beat's length after the last. Ardour quirks handled here:
  #  - Before an export it runs the plug-in with the transport stopped; it
  #    reports the transport change on the block that starts rolling, a little
  #    before the range start, so the aligned cycle starts outside the render
  #    and the render holds regular starts only. Its sample 0 is the file's
  #    edge, not a step; it is skipped.
  #  - Its ppqPos (and an LV2 position's bar beat) is rounded to whole ticks
  #    (1920 per beat) while samplePos is exact, and under load the pair it
  #    reports on the block that starts rolling has been seen further apart
  #    still (first starts 1 to 17 samples off the beat, the same render after
  #    render when idle). The bar distance
  #    the plug-in measures from it is off by that much, so the first start is
  #    held to a hundredth of a beat of the grid: far tighter than any wrong
  #    bar, beat or block.
  # Each cycle may be a sample shorter than the beat: the plug-in turns the
  # tempo into single-precision beats per second and truncates the length.
  awk -v bpm="$bpm" -v cpb="$VANTREL_CYCLES_PER_BEAT" -v offset=$range_start '
    function abs(x) { return x < 0 ? -x : x }
    NR == 1 { rate = $4 + 0; frames = $5 + 0; beat = rate * 60 / bpm; period = beat / cpb; next }
    $1 > 0 { starts[n++] = $1 }
    END {
      alignment = beat / 100
      expected = 0; for (p = period * (int(offset / period) + 1); p - offset < frames; p += period) expected++
      printf "render: %d samples at %d Hz, %s bpm, cycle %.1f samples; %d cycle starts, %d beats\n",
        frames, rate, bpm, period, n, expected
      bad = 0; worst = 0
      for (i = 0; i < n; i++) {
        pos = starts[i] + offset; k = int(pos / period + 0.5); dev = pos - k * period
        note = ""
        if (i == 0 && abs(dev) > alignment) { note = "  OFF GRID"; bad = 1 }
        if (i > 0) {
          step = starts[i] - starts[i - 1]
          if (abs(step - period) > 1) { note = "  WRONG LENGTH"; bad = 1 }
          if (abs(step - period) > worst) worst = abs(step - period)
        }
        printf "  start %6d  session %7d  beat %2d %+.1f%s\n", starts[i], pos, k, dev, note
        if (i == 0) first = dev
      }
      if (n != expected) { printf "expected %d cycle starts, found %d\n", expected, n; bad = 1 }
      printf "first start %+.1f samples from its beat (allowed %.2f); cycle lengths within %d of the beat (allowed 1)\n",
        first, alignment, worst
      exit bad
    }' "$work/starts.txt"
}
