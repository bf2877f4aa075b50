#!/bin/sh
# qtractor_scan_test.sh <plug-in.so> <plug-in name> <channels> <unique ID, 4 characters> <flags> <vantrel-host-values>
#
# Qtractor's plug-in scanner reads "VST2:<file>" lines on standard input and
# prints one line per plug-in:
#   type|name|audio in:out|MIDI in:out|parameters in:out|flags|file|index|unique ID
# The plug-in's line must be exactly what its identity says.
set -eu
so=$1 name=$2 channels=$3 id=$4 flags=$5 values=$6
scanner=/usr/lib/x86_64-linux-gnu/qtractor/qtractor_plugin_scan
work=$(mktemp -d "${TMPDIR:-/tmp}/vantrel-qtractor.XXXXXX")
trap 'rm -rf "$work"' EXIT
eval "$("$values")"
hex_id=$(printf '0x%02x%02x%02x%02x' "'$(echo "$id" | cut -c1)" "'$(echo "$id" | cut -c2)" \
  "'$(echo "$id" | cut -c3)" "'$(echo "$id" | cut -c4)")
expected="VST|$name|$channels:$channels|0:0|$VANTREL_NUM_PARAMS:0|$flags|$so|0|$hex_id"
# The scanner is a Qt program that wants a display; its settings stay in the
# test's own folder.
echo "VST2:$so" | HOME="$work" XDG_CONFIG_HOME="$work/.config" timeout -k 5 60 xvfb-run -a "$scanner" \
  >"$work/scan.txt" 2>"$work/scan.err" || { cat "$work/scan.err" >&2; exit 1; }
echo "scanner: $(cat "$work/scan.txt")"
echo "expected: $expected"
[ "$(cat "$work/scan.txt")" = "$expected" ]
