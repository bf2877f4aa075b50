#!/bin/sh
# Configures and builds the native build and the two Windows builds
# (build/native, build/win32, build/win64) from their presets in
# CMakePresets.json, and on request the web build (build/web, through
# emcmake: the WebAssembly modules and the static site in build/web/site);
# configuring every time carries changed settings into an existing build
# folder. Arguments: which builds (default the native and Windows ones).
set -eu
cd "$(dirname "$0")/.."
JOBS=${JOBS:-$(nproc)}
builds=${*:-"native win32 win64"}
for b in $builds; do
  case $b in
    native | win32 | win64) configure="cmake" ;;
    web) configure="emcmake cmake" ;;
    *) echo "unknown build $b" >&2; exit 2 ;;
  esac
  $configure --preset "$b" >/dev/null
  cmake --build "build/$b" -j"$JOBS"
done
