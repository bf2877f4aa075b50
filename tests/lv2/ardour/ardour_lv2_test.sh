#!/bin/sh
# ardour_lv2_test.sh <lv2 folder> <plug-in URI> <channels> <bpm> <vantrel-cycle-starts> <port values>
#
# Ardour 7, headless, with the LV2 plug-in found on LV2_PATH: the session,
# render and beat-grid check of the VST 2 Ardour test (tests/hosts/ardour),
# with the tempo port on "auto".
set -eu
lv2dir=$1 uri=$2 channels=$3 bpm=$4 detector=$5 values=$6
ardour_dir=$(cd "$(dirname "$0")/../../hosts/ardour" && pwd)
work=$(mktemp -d "${TMPDIR:-/tmp}/vantrel-ardour-lv2.XXXXXX")
trap 'rm -rf "$work"' EXIT
. "$ardour_dir/ardour_lib.sh"
ardour_home "$work"
# The system bundles too: lilv (inside Ardour) learns the plug-in classes there.
export LV2_PATH="$lv2dir:/usr/lib/lv2"
render_on_beat_grid "$work" "$uri" LV2 "$channels" "$bpm" "$detector" "$values"
