#!/bin/sh
# qtractor_scan_test.sh <scanner> <vantrel.clap>
# Runs Qtractor's plug-in scanner on the file under a virtual display and
# checks that it lists the stereo plug-in with 2:2 audio and the mono one
# with 1:1, each with 3 automatable and 5 read-only parameters.
set -eu
scanner=$1
file=$2
listing=$(echo "CLAP:$file" | xvfb-run -a "$scanner" 2>/dev/null)
echo "$listing"
echo "$listing" | grep -qx "CLAP|Vantrel (stereo)|2:2|0:0|3:5|[^|]*|$file|0|0x[0-9a-f]*"
echo "$listing" | grep -qx "CLAP|Vantrel (mono)|1:1|0:0|3:5|[^|]*|$file|1|0x[0-9a-f]*"
