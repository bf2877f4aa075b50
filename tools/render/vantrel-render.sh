#!/usr/bin/env bash
# Renders audio files through a Vantrel plug-in library: sox reads each input
# into raw 32-bit float samples, the render program runs them through the
# library (a Windows DLL under Wine, a Linux library natively), and sox writes
# the output. Outputs are written beside their final name and renamed at the
# end, so a failed or interrupted render leaves an existing file whole.
set -uo pipefail

self="$(readlink -f -- "${BASH_SOURCE[0]}")"
here="$(dirname -- "$self")"
root="$(cd -- "$here/../.." && pwd)"
. "$here/wine-path.sh"

usage() {
  cat <<'EOF'
usage: vantrel-render [options] INPUT OUTPUT
       vantrel-render [options] --out-dir DIR INPUT...
       vantrel-render [--dll PLUGIN] --list-rates

Renders audio files (any format sox reads: WAV, FLAC, AIFF, ... at any rate)
through a Vantrel plug-in, the way a host plays a track at a steady tempo
from bar 1.

Plug-in:
  --dll PATH          the plug-in library (default: the 32-bit stereo DLL,
                      build/win32/plugins/vst2/vantrel-stereo.dll). 32-bit and 64-bit
                      DLLs both work: the width is read from the file and the
                      matching render program runs under Wine. A Linux library
                      (.so) runs natively once the native build exists.
  --list-rates        print the plug-in's 24 rates with their cycles per beat
Playing:
  --tempo BPM         the host's tempo, 39 to 480 (120)
  --param-tempo BPM   set the plug-in's own tempo instead, 39 to 480
                      (default: it follows the host)
  --rate LABEL        cycles per beat by label: 1/4, 1, 3, infinity, ...
                      (default: the plug-in's, 1)
  --smoothing PCT     glide length in percent of a cycle, 0 to 100 (3)
  --mix PCT           share of the plug-in in the output, the rest is the dry
                      input, 0 to 100 (100). The coefficients log is the same
                      at any mix: it shows the filter, not the blend.
  --seed N            seed of the random targets, 0 to 18446744073709551615.
                      The same input, options and seed give the same output
                      bytes, with 32-bit and 64-bit DLLs alike. Without it a
                      fresh seed is drawn and printed, so a render can be
                      repeated.
  --block N           frames per audio call, 1 to 1048576 (512)
Channels:
  An input with as many channels as the plug-in is rendered as it is; a mono
  input feeds both channels of the stereo plug-in (said on stderr). An input
  with more channels than the plug-in is refused unless --downmix:
  --downmix           mix the channels down to the plug-in's count (each
                      plug-in channel hears the mean of every 2nd, or of all
                      for the mono plug-in), and say so
Output:
  The output's format follows its name. WAV is written as 32-bit float and
  keeps every value, also above full scale (the filter's gain moves with its
  coefficients, so peaks above 0 dB are common). Other formats (FLAC, AIFF,
  ...) are written by sox, which clips at full scale: the command then warns
  once with the peak.
  --normalize         scale the render to peak at -1 dB
  --coefficients FILE write the five coefficients after every block as text
                      (one input only)
  --out-dir DIR       render several inputs into DIR, names kept; a summary at
                      the end, one failed file does not stop the rest
  --no-clobber        refuse to replace an existing output (replacing is
                      allowed otherwise, and said)
  --progress, --no-progress   the progress bar on stderr (default: on a
                      terminal, for files of 10 s or more)
  --timing            report the processing time on stderr
  --help, --version
  --                  ends the options (for file names beginning with -)

No output may be an input (also through links). Exit status: 0 done,
1 a render failed, 2 a wrong command line or path, 130 interrupted.

Examples:
  vantrel-render --tempo 128 --rate 1/4 in.wav out.wav
  vantrel-render --dll build/win64/plugins/vst2/vantrel-mono.dll --seed 7 voice.flac voice-fx.wav
  vantrel-render --mix 40 --out-dir rendered/ takes/*.wav
EOF
}

say() { echo "vantrel-render: $*" >&2; }
# A wrong command line or path: nothing was rendered.
usage_error() { say "$*"; exit 2; }

version() {
  sed -n 's/^project(Vantrel VERSION \([0-9.]*\).*/\1/p' "$root/CMakeLists.txt"
}

# ---- Command line --------------------------------------------------------------
dll=""
out_dir=""
coefficients=""
no_clobber=0
list_rates=0
seed=""
progress=""
pass=()
files=()
while [ $# -gt 0 ]; do
  arg="$1"; shift
  name="${arg%%=*}"
  value=""
  has_value=0
  if [ "$name" != "$arg" ]; then value="${arg#*=}"; has_value=1; fi
  case "$name" in
    --dll|--out-dir|--coefficients|--seed|--tempo|--param-tempo|--rate|--smoothing|--block|--mix)
      if [ $has_value -eq 0 ]; then
        [ $# -gt 0 ] || usage_error "$name needs a value (see --help)"
        value="$1"; shift
      fi ;;
    --*) [ $has_value -eq 0 ] || [ "$arg" = "--" ] || usage_error "$name takes no value" ;;
  esac
  case "$name" in
    --help) usage; exit 0 ;;
    --version) echo "vantrel-render $(version)"; exit 0 ;;
    --dll) dll="$value" ;;
    --out-dir) out_dir="$value" ;;
    --coefficients) coefficients="$value" ;;
    --seed) seed="$value" ;;
    --no-clobber) no_clobber=1 ;;
    --list-rates) list_rates=1 ;;
    --progress|--no-progress) progress="$name" ;;
    --tempo|--param-tempo|--rate|--smoothing|--block|--mix) pass+=("$name" "$value") ;;
    --downmix|--normalize|--timing) pass+=("$name") ;;
    --sample-rate|--channels) usage_error "$name comes from the input file" ;;
    --) files+=("$@"); break ;;
    --*) usage_error "unknown option $name (see --help)" ;;
    *) files+=("$arg") ;;
  esac
done

# ---- The plug-in and the program that loads it ------------------------------
# The library's format from its header: the ELF class, or the PE machine.
library_format() {
  local path="$1" magic offset
  magic="$(od -An -tx1 -N4 -- "$path" 2>/dev/null | tr -d ' \n')"
  case "$magic" in
    7f454c46)
      case "$(od -An -tu1 -j4 -N1 -- "$path" | tr -d ' ')" in
        1) echo linux32 ;; 2) echo linux64 ;; *) echo none ;;
      esac ;;
    4d5a*)
      offset="$(od -An -tu4 --endian=little -j60 -N4 -- "$path" | tr -d ' ')"
      if [ -z "$offset" ] || [ "$(od -An -tx1 -j"$offset" -N4 -- "$path" | tr -d ' \n')" != 50450000 ]; then
        echo none; return
      fi
      case "$(od -An -tx2 --endian=little -j$((offset + 4)) -N2 -- "$path" | tr -d ' ')" in
        014c) echo windows32 ;; 8664) echo windows64 ;; *) echo windows-other ;;
      esac ;;
    *) echo none ;;
  esac
}

if [ -z "$dll" ]; then
  dll="$root/build/win32/plugins/vst2/vantrel-stereo.dll"
  [ -f "$dll" ] || dll="$root/build/win64/plugins/vst2/vantrel-stereo.dll"
  [ -f "$dll" ] || usage_error "no plug-in built yet (scripts/build.sh win32), and no --dll given"
fi
shown_dll="$dll"
[ -e "$dll" ] || usage_error "$shown_dll does not exist"
[ -f "$dll" ] && [ -r "$dll" ] || usage_error "$shown_dll is not a readable file"

use_wine=1
case "$(library_format "$dll")" in
  windows32) program="$root/build/win32/tools/render/vantrel-render.exe"; build_hint="scripts/build.sh win32" ;;
  windows64) program="$root/build/win64/tools/render/vantrel-render.exe"; build_hint="scripts/build.sh win64" ;;
  linux64|linux32)
    # The native render program loads Linux libraries of its own width; it
    # says so itself when the widths differ.
    use_wine=0
    program="$root/build/native/tools/render/vantrel-render"; build_hint="scripts/build.sh native" ;;
  windows-other) usage_error "$shown_dll is a Windows library for a processor other than x86 or x86-64" ;;
  *) usage_error "$shown_dll is not a plug-in library" ;;
esac
[ -x "$program" ] || [ -f "$program" ] ||
  usage_error "no render program for $shown_dll at $program (build it: $build_hint)"
command -v sox >/dev/null || usage_error "sox is not installed"
if [ $use_wine -eq 1 ]; then
  command -v wine >/dev/null || usage_error "wine is not installed"
  export WINEDEBUG="${WINEDEBUG:--all}"
  # Wine sets up its prefix on first use; doing it here keeps its dialogs and
  # messages out of the render. The prefix is the caller's WINEPREFIX (the
  # project's scripts set their own) or else Wine's default. Wine writes
  # .update-timestamp once the prefix is set up (its registry files may
  # appear only later, when Wine's server ends).
  prefix="${WINEPREFIX:-$HOME/.wine}"
  if [ ! -f "$prefix/.update-timestamp" ]; then
    wineboot -i </dev/null >/dev/null 2>&1 || true
  fi
fi

# A path as the render program sees it.
program_path() {
  if [ $use_wine -eq 1 ]; then wine_path "$1"; else realpath -m -- "$1"; fi
}

# ---- Children, temporary files and Ctrl-C -----------------------------------
# Every step runs as a background child and is waited for, so that a signal
# reaches the trap at once rather than after the step; the trap ends the
# child (which ignores SIGINT, as background children of scripts do) and
# removes every temporary file.
child=""
temporaries=()
work="$(mktemp -d "${TMPDIR:-/tmp}/vantrel-render.XXXXXX")" || usage_error "cannot create a temporary folder"
cleanup() {
  rm -rf -- "$work"
  local t
  for t in "${temporaries[@]}"; do rm -f -- "$t"; done
}
interrupted() {
  if [ -n "$child" ]; then
    kill -TERM "$child" 2>/dev/null
    wait "$child" 2>/dev/null
  fi
  cleanup
  say "interrupted; no output was changed by the file in progress"
  exit 130
}
trap interrupted INT TERM HUP
trap cleanup EXIT

run() {
  "$@" &
  child=$!
  wait "$child"
  local status=$?
  child=""
  return $status
}

program_run() {
  if [ $use_wine -eq 1 ]; then
    run wine "$program" "$@"
  else
    run "$program" "$@"
  fi
}

if [ $list_rates -eq 1 ]; then
  [ ${#files[@]} -eq 0 ] || usage_error "--list-rates takes no files"
  program_run --dll "$(program_path "$dll")" --dll-name "$shown_dll" --list-rates </dev/null
  exit $?
fi

# ---- Inputs and outputs ------------------------------------------------------
inputs=()
outputs=()
if [ -n "$out_dir" ]; then
  [ ${#files[@]} -ge 1 ] || usage_error "--out-dir needs at least one input"
  [ -d "$out_dir" ] || usage_error "$out_dir is not a folder"
  for f in "${files[@]}"; do
    inputs+=("$f")
    outputs+=("${out_dir%/}/$(basename -- "$f")")
  done
else
  [ ${#files[@]} -eq 2 ] || usage_error "expected an input and an output file, or --out-dir DIR and inputs (see --help)"
  inputs+=("${files[0]}")
  outputs+=("${files[1]}")
fi
[ -z "$coefficients" ] || [ ${#inputs[@]} -eq 1 ] || usage_error "--coefficients takes one input"

# sox and soxi take a name beginning with - for an option.
sox_name() { case "$1" in -*) printf './%s' "$1" ;; *) printf '%s' "$1" ;; esac; }

same_file() {
  [ "$1" -ef "$2" ] || [ "$(realpath -m -- "$1")" = "$(realpath -m -- "$2")" ]
}

sox_formats=" $(sox -h 2>&1 | sed -n 's/^AUDIO FILE FORMATS: //p') "

# Every output is checked before anything is rendered: it is no input, no
# other output and no folder, its folder exists and takes files, audio
# outputs have an extension sox writes, and --no-clobber keeps existing files.
check_output() {
  local path="$1" kind="$2" dir ext other
  for other in "${inputs[@]}" "$dll"; do
    same_file "$path" "$other" && usage_error "$path is an input; the output must be another file"
  done
  [ -d "$path" ] && usage_error "$path is a folder; name the output file"
  dir="$(dirname -- "$path")"
  [ -d "$dir" ] || usage_error "cannot write $path: the folder $dir does not exist"
  [ -w "$dir" ] || usage_error "cannot write $path: no permission in $dir"
  if [ "$kind" = audio ]; then
    ext="${path##*/}"
    [[ "$ext" == *.* ]] && ext="${ext##*.}" || ext=""
    [ -n "$ext" ] && [[ "$sox_formats" == *" ${ext,,} "* ]] ||
      usage_error "$path: no audio format sox knows from its name (use .wav, .flac, .aiff, ...)"
  fi
  if [ -e "$path" ] && [ $no_clobber -eq 1 ]; then usage_error "$path exists (--no-clobber)"; fi
  return 0
}
all_outputs=("${outputs[@]}")
[ -z "$coefficients" ] || all_outputs+=("$coefficients")
for ((i = 0; i < ${#all_outputs[@]}; i++)); do
  kind=audio
  [ -n "$coefficients" ] && [ $i -eq $((${#all_outputs[@]} - 1)) ] && kind=text
  check_output "${all_outputs[$i]}" "$kind"
  for ((j = 0; j < i; j++)); do
    same_file "${all_outputs[$i]}" "${all_outputs[$j]}" && usage_error "${all_outputs[$i]} is named twice as an output"
  done
done

# ---- The render --------------------------------------------------------------
# Without --seed a fresh one, as a host's clock would give, said at the end.
drawn_seed=0
if [ -z "$seed" ]; then
  seed="$(od -An -N8 -tu8 /dev/urandom | tr -d ' ')"
  drawn_seed=1
fi
if [ -z "$progress" ]; then
  [ -t 2 ] || progress=--no-progress
fi

# A temporary file beside `path` that keeps its extension (sox picks the
# format by it); removed on any failure.
temporary_beside() {
  local path="$1" base ext
  base="$(basename -- "$path")"
  ext=""
  [[ "$base" == *.* ]] && ext=".${base##*.}"
  mktemp -p "$(dirname -- "$path")" --suffix="$ext" ".${base%.*}.vantrel-XXXXXX"
}

# sox holds samples as 32-bit integers and would clip the render at full
# scale, so WAV outputs are written here as 32-bit float: a
# WAVE_FORMAT_IEEE_FLOAT header (fmt with no extension, fact, data) before
# the raw samples.
little_endian() {
  local value=$1 bytes=$2 i
  for ((i = 0; i < bytes; i++)); do printf "\\x$(printf %02x $(((value >> (8 * i)) & 255)))"; done
}
write_float_wav() {
  local raw="$1" rate="$2" channels="$3" out="$4" bytes
  bytes=$(stat -c %s -- "$raw")
  {
    printf 'RIFF'; little_endian $((50 + bytes)) 4; printf 'WAVEfmt '; little_endian 18 4
    little_endian 3 2; little_endian "$channels" 2; little_endian "$rate" 4
    little_endian $((rate * 4 * channels)) 4; little_endian $((4 * channels)) 2; little_endian 32 2; little_endian 0 2
    printf 'fact'; little_endian 4 4; little_endian $((bytes / (4 * channels))) 4
    printf 'data'; little_endian "$bytes" 4
    cat -- "$raw"
  } >"$out"
}
# Largest raw render a WAV's 32-bit sizes can hold.
max_wav_bytes=$((0xFFFFFFFF - 50))

# The data chunk ("offset size") of a WAV file of 32-bit float samples
# (plain or extensible format); fails for every other file. Such inputs are
# read directly, since sox would clip their values above full scale.
float_wav_data() {
  local path="$1" pos=12 total id size tag="" bits=""
  [ "$(od -An -c -N4 -- "$path" 2>/dev/null | tr -d ' ')" = RIFF ] || return 1
  [ "$(od -An -c -j8 -N4 -- "$path" | tr -d ' ')" = WAVE ] || return 1
  total=$(stat -c %s -- "$path")
  u() { od -An -tu"$2" --endian=little -j"$1" -N"$2" -- "$path" | tr -d ' '; }
  while [ $((pos + 8)) -le "$total" ]; do
    id="$(od -An -c -j$pos -N4 -- "$path" | tr -d ' ')"
    size=$(u $((pos + 4)) 4)
    case "$id" in
      fmt)
        tag=$(u $((pos + 8)) 2)
        bits=$(u $((pos + 22)) 2)
        # WAVE_FORMAT_EXTENSIBLE: the format is the sub-format GUID's first field.
        [ "$tag" != 65534 ] || tag=$(u $((pos + 32)) 2) ;;
      data)
        [ "$tag" = 3 ] && [ "$bits" = 32 ] || return 1
        [ "$size" -le $((total - pos - 8)) ] || size=$((total - pos - 8))
        echo "$((pos + 8)) $size"
        return 0 ;;
    esac
    pos=$((pos + 8 + size + (size & 1)))
  done
  return 1
}
copy_bytes() { tail -c +$(($2 + 1)) -- "$1" | head -c "$3" >"$4"; }

# Moves the finished temporary file onto `path`: with the old file's mode
# when it replaces one, the usual mode for new files otherwise.
install_output() {
  local temporary="$1" path="$2"
  if [ -e "$path" ]; then
    chmod --reference="$path" -- "$temporary" 2>/dev/null
    say "replacing the existing $path"
  else
    chmod "$(printf '%o' $((0666 & ~$(umask))))" -- "$temporary"
  fi
  mv -f -- "$temporary" "$path"
}

# Renders one file; says why and answers 1 when it fails, 2 when the render
# program refused the command line (which then fails for every file).
render_one() {
  local input="$1" output="$2" rate channels out_channels peak status
  local out_tmp coef_tmp="" raw=(-t raw -e floating-point -b 32 -L)
  if [ ! -f "$input" ] || [ ! -r "$input" ]; then say "$input: no such readable file"; return 1; fi
  if ! rate="$(soxi -r -- "$(sox_name "$input")" 2>/dev/null)" ||
    ! channels="$(soxi -c -- "$(sox_name "$input")" 2>/dev/null)"; then
    say "$input: not an audio file sox can read"
    return 1
  fi
  rm -f -- "$work"/*
  local layout offset size
  if layout="$(float_wav_data "$input")"; then
    read -r offset size <<<"$layout"
    run copy_bytes "$input" "$offset" "$size" "$work/in.f32" || { say "cannot read $input"; return 1; }
  else
    run sox -V1 "$(sox_name "$input")" "${raw[@]}" "$work/in.f32" || { say "$input: sox cannot read it"; return 1; }
  fi

  local args=(--dll "$(program_path "$dll")" --dll-name "$shown_dll" --input-name "$input"
    --sample-rate "$rate" --channels "$channels" --seed "$seed" ${progress:+"$progress"} "${pass[@]}")
  [ -z "$coefficients" ] || args+=(--coefficients "$(program_path "$work/coefficients.txt")")
  program_run "${args[@]}" "$(program_path "$work/in.f32")" "$(program_path "$work/out.f32")" \
    </dev/null >"$work/stdout"
  status=$?
  # The render program names the reason itself when it fails (1) or refuses
  # the command line (2); other statuses are crashes.
  case $status in
    0) ;;
    1|2) return $status ;;
    *) say "$input: the render program ended with status $status"; return 1 ;;
  esac
  out_channels="$(sed -n 's/^output-channels \([0-9][0-9]*\).*/\1/p' "$work/stdout" | tail -n 1)"
  peak="$(sed -n 's/^output-peak \([-+0-9.eEinfa]*\).*/\1/p' "$work/stdout" | tail -n 1)"
  [ -n "$out_channels" ] || { say "$input: the render program reported no channel count"; return 1; }

  out_tmp="$(temporary_beside "$output")" || { say "cannot create a file beside $output"; return 1; }
  temporaries+=("$out_tmp")
  local ext="${output##*.}"
  if [ "${ext,,}" = wav ] && [[ "$rate" =~ ^[0-9]+$ ]] && [ "$(stat -c %s -- "$work/out.f32")" -le $max_wav_bytes ]; then
    run write_float_wav "$work/out.f32" "$rate" "$out_channels" "$out_tmp" || { say "cannot write $output"; return 1; }
  else
    run sox -V1 "${raw[@]}" -r "$rate" -c "$out_channels" "$work/out.f32" "$out_tmp" ||
      { say "cannot write $output"; return 1; }
    if [ -n "$peak" ] && awk -v p="$peak" 'BEGIN { exit !(p > 1) }'; then
      awk -v p="$peak" -v o="$output" 'BEGIN { printf "vantrel-render: %s: the render peaks %.2f dB above full scale and is clipped in this format; --normalize scales it to -1 dB, a .wav output keeps it (32-bit float)\n", o, 20 * log(p) / log(10) }' >&2
    fi
  fi
  if [ -n "$coefficients" ]; then
    coef_tmp="$(temporary_beside "$coefficients")" || { say "cannot create a file beside $coefficients"; return 1; }
    temporaries+=("$coef_tmp")
    mv -f -- "$work/coefficients.txt" "$coef_tmp" || { say "cannot write $coefficients"; return 1; }
    install_output "$coef_tmp" "$coefficients"
  fi
  install_output "$out_tmp" "$output"
  return 0
}

failed=()
for ((i = 0; i < ${#inputs[@]}; i++)); do
  render_one "${inputs[$i]}" "${outputs[$i]}"
  status=$?
  [ $status -ne 2 ] || exit 2
  [ $status -eq 0 ] || failed+=("${inputs[$i]}")
  [ -z "$out_dir" ] || [ $status -ne 0 ] || say "${inputs[$i]} -> ${outputs[$i]}"
done
if [ -n "$out_dir" ]; then
  done_count=$((${#inputs[@]} - ${#failed[@]}))
  if [ ${#failed[@]} -eq 0 ]; then
    say "rendered all $done_count files into $out_dir"
  else
    say "rendered $done_count of ${#inputs[@]} files into $out_dir; failed: ${failed[*]}"
  fi
fi
[ $drawn_seed -eq 0 ] || [ ${#failed[@]} -eq ${#inputs[@]} ] || say "seed $seed (--seed $seed renders the same again)"
[ ${#failed[@]} -eq 0 ]
