#!/bin/sh
# ardour_scan.sh <scanner> <Probe.vst3 bundle>
# Runs Ardour's VST 3 scanner on the probe module, in a home folder of its
# own, and checks what it read through the declarations: the vendor record,
# the plain class info, then the version 2 class info, the class and
# interface ids of the instance it creates, the processor it asks of it, the
# channel counts of its buses, the class id as Ardour prints it (the four
# words as written, on Linux), and that it released the instance.
set -eu
scanner=$1
bundle=$2
work=$(mktemp -d "${TMPDIR:-/tmp}/vantrel-vst3-scan.XXXXXX")
trap 'rm -rf "$work"' EXIT
log=$work/scan.log
HOME=$work XDG_CACHE_HOME=$work/cache XDG_CONFIG_HOME=$work/config \
  LD_LIBRARY_PATH=/usr/lib/ardour7${LD_LIBRARY_PATH:+:$LD_LIBRARY_PATH} \
  timeout -k 5 60 "$scanner" -v -f "$bundle" >"$log" 2>&1 || true
cat "$log"
expect() { grep -qF -- "$1" "$log" || { echo "missing from the scan: $1" >&2; exit 1; }; }
expect "FactoryInfo: 'Vantrel probe' 'https://example.org/probe' 'probe@example.org'"
expect "Class: 0 'Probe (plain)' 'Audio Module Class'"
expect "probe: getClassInfo2"
expect "probe: createInstance class=probe iid=IComponent"
expect "probe: component queryInterface IAudioProcessor"
expect "probe: canProcessSampleSize 0"
expect "Found Plugin: Probe (two)"
expect '<VST3Info uid="56545250524F42450000000100000002" name="Probe (two)" vendor="Vantrel probe" category="Fx|Filter" version="1.2.3" sdk-version="VST 3.7.0" url="https://example.org/probe" email="probe@example.org" n_inputs="3" n_outputs="5"'
expect "probe: component destroyed"
