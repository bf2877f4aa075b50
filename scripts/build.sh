#!/bin/sh
# Configures and builds the native build and the two Windows builds
# (build/native, build/win32, build/win64). Arguments: which builds (default all).
set -eu
cd "$(dirname "$0")/.."
JOBS=${JOBS:-$(nproc)}
builds=${*:-"native win32 win64"}
for b in $builds; do
  case $b in
    native) toolchain="" ;;
    win32) toolchain="-DCMAKE_TOOLCHAIN_FILE=$PWD/cmake/toolchain-i686-mingw.cmake" ;;
    win64) toolchain="-DCMAKE_TOOLCHAIN_FILE=$PWD/cmake/toolchain-x86_64-mingw.cmake" ;;
    *) echo "unknown build $b" >&2; exit 2 ;;
  esac
  [ -f build/$b/CMakeCache.txt ] || cmake -S . -B build/$b $toolchain >/dev/null
  cmake --build build/$b -j"$JOBS"
done
