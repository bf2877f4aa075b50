#!/bin/sh
# Configures and builds the native build and the two Windows builds
# (build/native, build/win32, build/win64) from their presets in
# CMakePresets.json; configuring every time carries changed settings into an
# existing build folder. Arguments: which builds (default all).
set -eu
cd "$(dirname "$0")/.."
JOBS=${JOBS:-$(nproc)}
builds=${*:-"native win32 win64"}
for b in $builds; do
  case $b in
    native | win32 | win64) ;;
    *) echo "unknown build $b" >&2; exit 2 ;;
  esac
  cmake --preset "$b" >/dev/null
  cmake --build "build/$b" -j"$JOBS"
done
