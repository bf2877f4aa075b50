#!/bin/sh
# ardour_scan.sh <scanner> <Probe.vst3 bundle>
# Runs Ardour's VST 3 scanner on the probe module, in a home folder of its
# own, and checks what it read through the declared factory: the vendor
# record, the plain class info, the version 2 class info asked for next, and
# the class and interface ids of the instance it then asks for.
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
expect "Class count: 1"
expect "Class: 0 'Probe (plain)' 'Audio Module Class'"
expect "probe: getClassInfo2 0"
expect "probe: createInstance class=probe iid=IComponent"
