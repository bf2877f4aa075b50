#!/bin/sh
# Installs what the build, the demo and the tests need on a Debian machine,
# as root or through sudo. Quick when everything is already there. sox makes
# the demo's and the tests' audio and pictures; the render command itself reads
# and writes audio through libsndfile (natively; Debian has no MinGW build of
# it, so the Windows render program carries a WAV codec of its own).
# emscripten builds the web page's engine, Chromium runs its tests; they
# also need node with npm (Debian's nodejs and npm, unless a node with its
# own npm is installed already).
set -eu

PACKAGES="cmake make g++ git pkg-config
  g++-mingw-w64-i686 g++-mingw-w64-x86-64 binutils-mingw-w64-i686 binutils-mingw-w64-x86-64
  wine wine32:i386 wine64 xvfb xauth
  googletest libbenchmark-dev libstb-dev fonts-dejavu-core fonts-liberation2
  libx11-dev libxext-dev libxtst-dev
  lv2-dev liblilv-dev lilv-utils sordi
  libsndfile1-dev
  sox libsox-fmt-all gnuplot-nox
  clang-14 clang-format libclang-rt-14-dev llvm-14 valgrind
  lmms:i386 lmms-vst-server:i386
  ardour qtractor
  nsis
  emscripten chromium"

missing=""
for p in $PACKAGES; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
command -v npm >/dev/null 2>&1 || missing="$missing nodejs npm"
[ -z "$missing" ] && exit 0

if [ "$(id -u)" -eq 0 ]; then SUDO=""; else SUDO="sudo"; fi
echo "Installing:$missing" >&2
case "$missing" in
  *:i386*) $SUDO dpkg --add-architecture i386 ;;
esac
$SUDO apt-get update -qq
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends $missing >/dev/null
