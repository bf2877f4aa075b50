#!/bin/sh
# ardour_vst3_editor_test.sh <Vantrel.vst3 bundle> <plug-in name> <ardour_editor_probe> <background.bmp> <ardour> <screenshot.png>
#
# The editor in Ardour 7's GUI: a session with the plug-in on a track, built
# headless as for the renders (ardour_lib.sh), saved as a user leaves it with
# the plug-in's window open; Ardour's GUI opens it on a virtual display with
# the dummy audio backend; the probe finds the editor inside Ardour's plug-in
# window, saves the screenshot and checks that it stays drawn while Ardour
# runs it.
set -eu
bundle=$1 name=$2 probe=$3 background=$4 ardour=$5 shot=$6
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d "${TMPDIR:-/tmp}/vantrel-ardour-editor.XXXXXX")
trap 'rm -rf "$work"' EXIT
ardour_dir=$here
. "$here/ardour_lib.sh"
ardour_home "$work"
ardour_vst3_index "$work" "$bundle" "$name"

step "building the session: $name on a stereo track"
VANTREL_SESSION_DIR="$work/session" VANTREL_SESSION_NAME=vantrel VANTREL_PLUGIN="$name" VANTREL_PLUGIN_TYPE=VST3 \
  VANTREL_CHANNELS=2 VANTREL_BPM=120 VANTREL_RATE=48000 VANTREL_PARAMS= \
  VANTREL_RANGE_START=14400 VANTREL_RANGE_END=302400 \
  logged "$work/session.log" ardour7-lua "$ardour_dir/vantrel_session.lua"

# Ardour keeps each plug-in window's place and visibility in the session's
# <Extra><UI> node, as "P-<route id>-<processor id>", and shows the visible
# ones when it opens the session: the state a user leaves by saving with
# the plug-in's window open. The headless session has no <Extra> node yet.
session=$work/session/vantrel.ardour
route=$(sed -n 's/.*<Route [^>]* id="\([0-9]*\)" name="vantrel".*/\1/p' "$session")
processor=$(sed -n 's/.*<Processor id="\([0-9]*\)" name="'"$name"'".* type="vst3".*/\1/p' "$session")
[ -n "$route" ] && [ -n "$processor" ] || { echo "no track or plug-in in the session" >&2; exit 1; }
! grep -q '<Extra>' "$session" || { echo "the session already has an <Extra> node" >&2; exit 1; }
sed -i 's|^</Session>|  <Extra><UI><Window name="P-'"$route-$processor"'" visible="yes" x-off="40" y-off="40" x-size="-1" y-size="-1"/></UI></Extra>\n</Session>|' "$session"

# Ardour quirk: the GUI shows its audio/MIDI setup dialog before opening a
# session unless it may start the engine it last used on its own
# (ARDOUR_TRY_AUTOSTART_ENGINE and a saved engine state, here the dummy
# backend), and its first-run wizard unless the config folder is marked as
# seen (.a7).
export ARDOUR_TRY_AUTOSTART_ENGINE=1
config=$XDG_CONFIG_HOME/ardour7
touch "$config/.a7"
cat >"$config/config" <<'CONFIG'
<?xml version="1.0" encoding="UTF-8"?>
<Ardour>
  <Config>
    <Option name="try-autostart-engine" value="1"/>
    <Option name="hide-dummy-backend" value="0"/>
  </Config>
  <Extra>
    <AudioMIDISetup>
      <EngineStates>
        <State backend="None (Dummy)" driver="Normal Speed" device="Silence" input-device="Silence" output-device="Silence"
               sample-rate="48000" buffer-size="1024" n-periods="0" input-latency="0" output-latency="0" active="1"
               use-buffered-io="0" midi-option="None"/>
      </EngineStates>
    </AudioMIDISetup>
  </Extra>
</Ardour>
CONFIG

step "opening the session in Ardour's GUI"
# The GUI, on a virtual display of its own, until the probe has seen the
# editor on screen for five seconds (or a minute has passed); then it is
# stopped.
status=0
xvfb-run -a -s "-screen 0 1280x1024x24 -noreset" sh -c '
  timeout -k 5 60 "$1" --no-announcements --no-splash "$2" >"$3" 2>&1 &
  gui=$!
  status=0; "$4" "$5" "$6" 40 5 || status=$?
  kill $gui 2>/dev/null || true; wait $gui 2>/dev/null || true
  exit $status' probe "$ardour" "$session" "$work/gui.log" "$probe" "$background" "$shot" || status=$?
if [ $status -ne 0 ]; then
  grep -v INFO "$work/gui.log" >&2 || true
  exit 1
fi
echo "screenshot: $shot"
