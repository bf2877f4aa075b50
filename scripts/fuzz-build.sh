#!/bin/sh
# Configures and builds the fuzz targets in build/fuzz (Clang 14 with
# libFuzzer, AddressSanitizer and UndefinedBehaviorSanitizer).
set -eu
cd "$(dirname "$0")/.."
flags="-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer -g"
ignore=$PWD/tests/fuzz/ignorelist.txt
flags="$flags -fsanitize-coverage-ignorelist=$ignore -fsanitize-ignorelist=$ignore"
flags="$flags -fsanitize-coverage-ignorelist=$PWD/tests/fuzz/coverage-ignorelist.txt"
cmake -S . -B build/fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang-14 -DCMAKE_CXX_COMPILER=clang++-14 -DVANTREL_FUZZ=ON -DVANTREL_BUILD_BENCH=OFF \
  -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_C_FLAGS="$flags" -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" >/dev/null
cmake --build build/fuzz -j"${JOBS:-$(nproc)}" --target vantrel_fuzz_stereo vantrel_fuzz_mono
