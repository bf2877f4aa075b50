#!/bin/sh
# Source coverage of the fuzz corpus over the plug-in's own code, outside the
# test command. Builds the fuzz targets marked for coverage in
# tests/fuzz/targets.txt (the host session of each variant) with Clang's
# coverage instrumentation (no sanitizers) in build/fuzz-coverage, runs every
# corpus input once through each, and writes there:
#   report.txt           llvm-cov's per-file summary (regions, lines, branches)
#   missed-branches.txt  each branch direction the corpus never took, as
#                        file:line:column: the source line, [True: n, False: n]
#   html/index.html      the annotated sources with branch counts
# Usage: scripts/fuzz-coverage.sh [corpus dir...]   (default: those targets' seeds)
set -eu
cd "$(dirname "$0")/.."
. scripts/fuzz-targets.sh
targets=$(fuzz_targets coverage yes)
out=build/fuzz-coverage
flags="-fprofile-instr-generate -fcoverage-mapping -fno-omit-frame-pointer -g"
cmake -S . -B $out -DCMAKE_BUILD_TYPE=Debug \
  -DCMAKE_C_COMPILER=clang-14 -DCMAKE_CXX_COMPILER=clang++-14 -DVANTREL_FUZZ=ON -DVANTREL_BUILD_BENCH=OFF \
  -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_C_FLAGS="$flags" -DCMAKE_EXE_LINKER_FLAGS="-fprofile-instr-generate" >/dev/null
# shellcheck disable=SC2046 # one word per target
cmake --build $out -j"${JOBS:-$(nproc)}" --target $(echo "$targets" | sed 's/^/vantrel_fuzz_/')

# shellcheck disable=SC2046 # one word per folder
[ $# -gt 0 ] || set -- $(for t in $targets; do echo "tests/fuzz/$(fuzz_field "$t" seeds)"; done | sort -u)
corpora=""
for dir in "$@"; do corpora="$corpora $(cd "$dir" && pwd)"; done
rm -rf $out/profiles
mkdir -p $out/profiles
for target in $targets; do
  # -runs=0: each input of the directories once, nothing mutated.
  (cd $out && LLVM_PROFILE_FILE="$PWD/profiles/$target-%p.profraw" \
    ./tests/fuzz/vantrel_fuzz_$target -runs=0 -max_len=4096 $corpora 2>/dev/null) || true
done
llvm-profdata-14 merge -sparse $out/profiles/*.profraw -o $out/corpus.profdata

# The plug-in's code: everything but this tree's tests and build output and
# the system headers (anchored at the root: the tree itself may lie in a
# folder named tests).
objects=$(for t in $targets; do printf '%s ' "-object $out/tests/fuzz/vantrel_fuzz_$t"; done)
objects=${objects#-object }
ignore="(^/usr/|^$PWD/tests/|^$PWD/build/)"
llvm-cov-14 report $objects -instr-profile=$out/corpus.profdata -ignore-filename-regex="$ignore" \
  -show-branch-summary -show-region-summary >$out/report.txt
llvm-cov-14 show $objects -instr-profile=$out/corpus.profdata -ignore-filename-regex="$ignore" \
  -show-branches=count -format=html -output-dir=$out/html
# The text view prints each file as "<path>:" then its lines as "<line>|<count>|<text>",
# each branch under its line as "Branch (<line>:<column>): [True: <n>, False: <n>]".
llvm-cov-14 show $objects -instr-profile=$out/corpus.profdata -ignore-filename-regex="$ignore" \
  -show-branches=count -use-color=false |
  awk -v root="$PWD/" '
    /^\/.*:$/ { file = substr($0, 1, length($0) - 1); sub(root, "", file); next }
    /^ *[0-9]+\|/ { split($0, cell, "|"); text[cell[1] + 0] = substr($0, index($0, cell[3])); next }
    /Branch \(/ && (/True: 0,/ || /False: 0\]/) {
      where = $0; sub(/.*Branch \(/, "", where); sub(/\).*/, "", where); split(where, at, ":")
      counts = $0; sub(/.*\[/, "[", counts)
      line = text[at[1] + 0]; gsub(/^[ \t]+/, "", line)
      print file ":" at[1] ":" at[2] ": " line "  " counts
    }' | sort -u >$out/missed-branches.txt
tail -n 1 $out/report.txt >&2
echo "$(wc -l <$out/missed-branches.txt) branch directions never taken: $out/missed-branches.txt" >&2
