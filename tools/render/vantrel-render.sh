#!/usr/bin/env bash
# Renders an audio file through a Vantrel effect DLL.
#
#   vantrel-render.sh [--dll PLUGIN.dll] [options] INPUT OUTPUT
#
# sox reads INPUT (WAV, FLAC, AIFF, ... at any rate) into raw 32-bit float
# samples, vantrel-render.exe runs them through the DLL under Wine, and sox
# writes OUTPUT in the format its name asks for (WAV as 32-bit float). The
# filter's gain moves with its coefficients and sox clips at full scale, so
# --normalize scales the render to peak at -1 dB. Options as
# vantrel-render.exe --help lists them, except --sample-rate and --channels,
# which come from the input file. Without --dll the stereo DLL of the i686
# build is used.
#
# Environment: VANTREL_BUILD (default <repo>/build/win32) and
# VANTREL_RENDER_EXE (default $VANTREL_BUILD/tools/render/vantrel-render.exe).
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
root="$(cd "$here/../.." && pwd)"
build="${VANTREL_BUILD:-$root/build/win32}"
exe="${VANTREL_RENDER_EXE:-$build/tools/render/vantrel-render.exe}"

die() { echo "vantrel-render: $*" >&2; exit 1; }
. "$here/wine-path.sh"

dll="$build/plugins/vst2/vantrel-stereo.dll"
pass=()
positional=()
while [ $# -gt 0 ]; do
  arg="$1"; shift
  case "$arg" in
    --help)
      sed -n '2,17p' "${BASH_SOURCE[0]}" | sed 's/^# \{0,1\}//'
      exit 0 ;;
    --dll) [ $# -gt 0 ] || die "--dll needs a path"; dll="$1"; shift ;;
    --dll=*) dll="${arg#--dll=}" ;;
    --coefficients) [ $# -gt 0 ] || die "--coefficients needs a path"; pass+=(--coefficients "$(wine_path "$1")"); shift ;;
    --coefficients=*) pass+=(--coefficients "$(wine_path "${arg#--coefficients=}")") ;;
    --sample-rate|--sample-rate=*|--channels|--channels=*) die "$arg comes from the input file" ;;
    --tempo|--param-tempo|--rate|--smoothing|--block)
      [ $# -gt 0 ] || die "$arg needs a value"; pass+=("$arg" "$1"); shift ;;
    --) positional+=("$@"); break ;;
    --*) pass+=("$arg") ;;
    *) positional+=("$arg") ;;
  esac
done
[ ${#positional[@]} -eq 2 ] || die "expected an input and an output file (see --help)"
input="${positional[0]}"
output="${positional[1]}"

command -v sox >/dev/null || die "sox is not installed"
command -v wine >/dev/null || die "wine is not installed"
[ -f "$exe" ] || die "no render program at $exe (build the i686 tree first)"
[ -f "$dll" ] || die "no plug-in at $dll"
[ -f "$input" ] || die "no input file $input"

# Wine sets up its prefix on first use; doing it here keeps its dialogs and
# messages out of the render. The prefix is the caller's WINEPREFIX (the
# project's scripts set their own) or else Wine's default. Wine writes
# .update-timestamp once the prefix is set up (its registry files may appear
# only later, when Wine's server ends).
prefix="${WINEPREFIX:-$HOME/.wine}"
if [ ! -f "$prefix/.update-timestamp" ]; then
  wineboot -i </dev/null >/dev/null 2>&1 || true
fi

work="$(mktemp -d "${TMPDIR:-/tmp}/vantrel-render.XXXXXX")"
trap 'rm -rf "$work"' EXIT

rate="$(soxi -r "$input")"
channels="$(soxi -c "$input")"
raw=(-t raw -e floating-point -b 32 -L)
sox "$input" "${raw[@]}" "$work/in.f32"

WINEDEBUG="${WINEDEBUG:--all}" wine "$exe" --dll "$(wine_path "$dll")" --sample-rate "$rate" --channels "$channels" \
  "${pass[@]}" "$(wine_path "$work/in.f32")" "$(wine_path "$work/out.f32")" </dev/null >"$work/stdout" \
  || die "rendering failed"
out_channels="$(sed -n 's/^output-channels \([0-9][0-9]*\).*/\1/p' "$work/stdout" | tail -n 1)"
[ -n "$out_channels" ] || die "the render program reported no channel count"

peak="$(sed -n 's/^output-peak \([-+0-9.eE]*\).*/\1/p' "$work/stdout" | tail -n 1)"
if [ -n "$peak" ] && awk -v p="$peak" 'BEGIN { exit !(p > 1) }'; then
  awk -v p="$peak" 'BEGIN { printf "vantrel-render: the output peaks %.2f dB above full scale and is clipped; --normalize avoids that\n", 20 * log(p) / log(10) }' >&2
fi

sox -V1 "${raw[@]}" -r "$rate" -c "$out_channels" "$work/out.f32" "$output"
