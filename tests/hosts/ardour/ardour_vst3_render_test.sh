#!/bin/sh
# ardour_vst3_render_test.sh <Vantrel.vst3 bundle> <plug-in name> <channels> <bpm> <cycle_starts> <vantrel-host-values>
#
# Ardour 7, headless, with the VST 3 bundle: a copy of the bundle on
# VST3_PATH, indexed with Ardour's VST 3 scanner, then the same session and
# render as for the other formats (ardour_lib.sh), checked against Ardour's
# beat grid. Everything Ardour reads or writes stays in a directory of the
# test's own.
set -eu
bundle=$1 name=$2 channels=$3 bpm=$4 detector=$5 values=$6
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d "${TMPDIR:-/tmp}/vantrel-ardour-vst3.XXXXXX")
trap 'rm -rf "$work"' EXIT
ardour_dir=$here
. "$here/ardour_lib.sh"
ardour_home "$work"
ardour_vst3_index "$work" "$bundle" "$name"

# Ardour sets a VST 3 parameter by its plain value (normalizedParamToPlain):
# the rate's entry, the tempo in bpm, whose lowest (39) is "auto".
render_on_beat_grid "$work" "$name" VST3 "$channels" "$bpm" "$detector" "$values" plain
