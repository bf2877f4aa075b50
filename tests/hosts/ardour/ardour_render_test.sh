#!/bin/sh
# ardour_render_test.sh <plug-in.so> <plug-in name> <channels> <bpm> <cycle_starts> <vantrel-host-values>
#
# Ardour 7, headless: indexes the plug-in with Ardour's VST scanner, builds a
# session (ardour7-lua, vantrel_session.lua) that plays a quiet constant level
# through it at <bpm>, renders it with ardour7-export and checks that every
# cycle start in the render falls on Ardour's beat grid and that every beat
# has one (rate "1": one cycle per beat). Everything Ardour reads or writes
# stays in a directory of the test's own.
set -eu
so=$1 name=$2 channels=$3 bpm=$4 detector=$5 values=$6
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d "${TMPDIR:-/tmp}/vantrel-ardour.XXXXXX")
trap 'rm -rf "$work"' EXIT
ardour_dir=$here
. "$here/ardour_lib.sh"
ardour_home "$work"
export LXVST_PATH="$work/vst"
mkdir -p "$LXVST_PATH"
plugin="$LXVST_PATH/$(basename "$so")"
cp "$so" "$plugin"
# Ardour quirk: it takes the scanner's cache entry only when the entry is
# newer than the plug-in file by whole seconds; a copy made in the same second
# as the scan is not listed.
touch -d '-1 minute' "$plugin"

ardour_index "$work" /usr/lib/ardour7/ardour-vst-scanner "$plugin" "$name"

render_on_beat_grid "$work" "$name" LXVST "$channels" "$bpm" "$detector" "$values"
