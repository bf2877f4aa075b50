#!/bin/sh
# The LV2 command-line tools on the built bundle: lv2_validate (through
# sord_validate) finds no error, lv2info shows both plug-ins with their ports
# (and the X11 UI where it is built) and the version that lv2_version prints
# for the project's version, and lv2apply renders a file through each (the
# time port left unconnected, as lv2apply leaves optional ports).
# Usage: tools_test.sh <lv2 folder holding vantrel.lv2> <stereo URI> <mono URI> <work folder> <lv2_version>
set -eu
lv2dir=$1 stereo=$2 mono=$3 work=$4 version_program=$5
bundle=$lv2dir/vantrel.lv2
mkdir -p "$work"
fail() { echo "FAIL: $*" >&2; exit 1; }

validation=$(lv2_validate "$bundle"/manifest.ttl "$bundle"/vantrel.ttl 2>&1) || true
echo "$validation" | grep -q "^Found 0 errors" || { echo "$validation" | grep -v ^Skipping >&2; fail "lv2_validate"; }
echo "$validation" | grep -qi "warning" && { echo "$validation" | grep -i -A3 warning >&2; fail "lv2_validate warnings"; }

# The system bundles too: lilv learns the plug-in classes from core.lv2.
export LV2_PATH=$lv2dir:/usr/lib/lv2
list=$(lv2ls)
for uri in "$stereo" "$mono"; do
  echo "$list" | grep -qx "$uri" || fail "lv2ls does not list $uri"
done

check_info() { # uri channels
  info=$(lv2info "$1")
  for symbol in rate tempo smoothing a0 a1 a2 b1 b2 time; do
    echo "$info" | grep -q "Symbol: *$symbol\$" || fail "$1: no port $symbol"
  done
  audio=$(echo "$info" | grep -c "lv2core#AudioPort")
  [ "$audio" -eq $(($2 * 2)) ] || fail "$1: $audio audio ports"
  echo "$info" | grep -q '23 = "infinity"' || fail "$1: rate labels"
  echo "$info" | grep -q "Class: *Filter Plugin" || fail "$1: not a filter"
  if [ -e "$bundle/vantrel_lv2_ui.so" ]; then
    echo "$info" | grep -q "Class: *http://lv2plug.in/ns/extensions/ui#X11UI" || fail "$1: no X11 UI"
  fi
}
check_info "$stereo" 2
check_info "$mono" 1

# The version as lilv reads it (lv2info -p writes the plug-in's data out),
# and in the manifest, where hosts compare two installed copies.
version=$("$version_program")
minor=${version% *} micro=${version#* }
for uri in "$stereo" "$mono"; do
  lv2info -p "$work/plugin.ttl" "$uri" >/dev/null
  grep -q "lv2:minorVersion $minor ;" "$work/plugin.ttl" || fail "$uri: minor version is not $minor"
  grep -q "lv2:microVersion $micro ;" "$work/plugin.ttl" || fail "$uri: micro version is not $micro"
done
[ "$(grep -c "lv2:minorVersion $minor ;" "$bundle/manifest.ttl")" -eq 2 ] || fail "manifest: minor version"
[ "$(grep -c "lv2:microVersion $micro ;" "$bundle/manifest.ttl")" -eq 2 ] || fail "manifest: micro version"

# A second of noise through each; the rendered file is as long, not silent
# and finite (sox's statistics).
for kind in stereo mono; do
  [ $kind = stereo ] && { uri=$stereo; ch=2; } || { uri=$mono; ch=1; }
  sox -n -r 44100 -c $ch -b 32 -e float "$work/in-$kind.wav" synth 1 whitenoise vol 0.3
  lv2apply -i "$work/in-$kind.wav" -o "$work/out-$kind.wav" "$uri" || fail "lv2apply $kind"
  stat=$(sox "$work/out-$kind.wav" -n stat 2>&1)
  samples=$(echo "$stat" | awk '/Samples read/ {print $3}')
  [ "$samples" -eq $((44100 * ch)) ] || fail "lv2apply $kind: $samples samples"
  rms=$(echo "$stat" | awk '/RMS +amplitude/ {print $3}')
  echo "$rms" | grep -Eq '^[0-9.]+$' || fail "lv2apply $kind: RMS $rms"
  awk "BEGIN {exit !($rms > 0.001)}" || fail "lv2apply $kind: silent ($rms)"
done
echo "lv2_validate, lv2ls, lv2info, lv2apply: both plug-ins"
