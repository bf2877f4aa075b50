#!/usr/bin/env bash
# The render command as users call it: one table of cases through
# tools/render/vantrel-render.sh on the built 32- and 64-bit DLLs (under
# Wine), each with its exit status, what it must say on stderr and what it
# must leave behind. After every case the bytes of every input file (audio,
# the DLLs, a text file) are checked unchanged. Needs build/win32 and
# build/win64 (scripts/build.sh win32 win64) and sox. With the native build
# there too, a few cases run the Linux shared objects natively, with the same
# options.
set -uo pipefail

root="$(cd "$(dirname "$(readlink -f -- "${BASH_SOURCE[0]}")")/../../.." && pwd)"
R="$root/tools/render/vantrel-render.sh"
W32="$root/build/win32/plugins/vst2"
W64="$root/build/win64/plugins/vst2"
for f in "$W32/vantrel-stereo.dll" "$W32/vantrel-mono.dll" "$W64/vantrel-stereo.dll" "$W64/vantrel-mono.dll" \
  "$root/build/win32/tools/render/vantrel-render.exe" "$root/build/win64/tools/render/vantrel-render.exe"; do
  [ -f "$f" ] || { echo "missing $f: build with scripts/build.sh win32 win64" >&2; exit 1; }
done
export WINEDEBUG=-all
SO="$root/build/native/plugins/vst2"
native=0
[ -f "$SO/vantrel-stereo.so" ] && [ -f "$SO/vantrel-mono.so" ] && [ -x "$root/build/native/tools/render/vantrel-render" ] &&
  native=1

tmp="$(mktemp -d "${TMPDIR:-/tmp}/vantrel-render-cases.XXXXXX")"
trap 'rm -rf "$tmp"' EXIT
# The command's own temporary folders go here, so that a case can see them.
export TMPDIR="$tmp/tmp"
mkdir -p "$TMPDIR"
cd "$tmp" || exit 1

# ---- Fixtures: short files, each an input some case must not change -----------
sox -n -r 44100 -c 2 -b 16 in.wav synth 3 pinknoise gain -n -6
sox -n -r 44100 -c 1 -b 16 mono.wav synth 3 pinknoise gain -n -6
sox -n -r 44100 -c 6 -b 16 six.wav synth 3 pinknoise gain -n -6
sox -V1 -n -r 44100 -c 2 -b 16 loud.wav synth 3 square 110 gain -n -2
sox -n -r 44100 -c 2 -b 16 long.wav synth 30 pinknoise gain -n -6
cp in.wav x.wav
cp in.wav ./-a.wav
ln -s x.wav lx.wav
cp "$root/README.md" README.md
printf 'not audio\n' >bad.wav
printf '\177ELF\002\001\001\000' >fake.so
head -c 56 /dev/zero >>fake.so
ln -s "$R" vr
mkdir -p batch out
# A float WAV that peaks above full scale, as the command writes them.
"$R" --seed 3 loud.wav float.wav 2>/dev/null
inputs=(in.wav mono.wav six.wav loud.wav float.wav long.wav x.wav ./-a.wav README.md bad.wav fake.so
  "$W32/vantrel-stereo.dll" "$W32/vantrel-mono.dll" "$W64/vantrel-stereo.dll" "$W64/vantrel-mono.dll")
[ $native -eq 0 ] || inputs+=("$SO/vantrel-stereo.so" "$SO/vantrel-mono.so")
sha256sum -- "${inputs[@]}" >"$tmp/inputs.sha256"

failures=0
count=0
report() { echo "FAIL [$1] $2" >&2; failures=$((failures + 1)); }

# The samples of an input as sox reads them, and of a float WAV output as the
# command wrote them (sox would clip those at full scale), one per line.
samples() { sox -V1 "$1" -t raw -e floating-point -b 32 -L - | od -An -v -f | tr -s ' ' '\n' | sed '/^$/d'; }
float_wav_header_bytes=58
written() { tail -c +$((float_wav_header_bytes + 1)) "$1" | od -An -v -f | tr -s ' ' '\n' | sed '/^$/d'; }
peak() { written "$1" | awk '{ v = $1 < 0 ? -$1 : $1; if (v > p) p = v } END { print p + 0 }'; }
lines() { sed '/^$/d' "$1" | wc -l; }
# Files the command left beside its outputs or in its temporary folder.
leftovers() { find "$tmp" \( -name '.*.vantrel-*' -o -path "$TMPDIR/vantrel-render.*" \) -print; }

# run NAME STATUS STDERR-PATTERN COMMAND...: runs the command in the fixture
# folder; the exit status must be STATUS, stderr must match the extended
# regular expression (empty: anything), and the inputs must be unchanged.
# Leaves stdout and stderr in out.txt and err.txt for a check after it.
run() {
  local name="$1" want="$2" pattern="$3"
  shift 3
  count=$((count + 1))
  "$@" >out.txt 2>err.txt </dev/null
  local got=$?
  [ "$got" -eq "$want" ] || report "$name" "exit status $got, expected $want; stderr: $(head -c 400 err.txt)"
  if [ -n "$pattern" ] && ! grep -Eq -- "$pattern" err.txt; then
    report "$name" "stderr does not match /$pattern/: $(head -c 400 err.txt)"
  fi
  sha256sum --quiet -c "$tmp/inputs.sha256" >/dev/null 2>&1 || report "$name" "an input file changed"
  [ -z "$(leftovers)" ] || report "$name" "temporary files left: $(leftovers)"
}
# check NAME CONDITION...: one more condition of the last case.
check() {
  local name="$1"
  shift
  "$@" || report "$name" "check failed: $*"
}
one_line() { [ "$(lines err.txt)" -eq 1 ]; }
not_cmp() { ! cmp -s "$1" "$2"; }
not_grep() { ! grep -q -- "$1" "$2"; }
# Two text files alike but for line ends (the Windows program writes CR LF).
same_text() { cmp -s <(tr -d '\r' <"$1") <(tr -d '\r' <"$2"); }

# ---- Never lose a file --------------------------------------------------------
run "output is the input" 2 "x.wav is an input" "$R" x.wav x.wav
check "output is the input" one_line
run "output is the input as ./" 2 "is an input" "$R" x.wav ./x.wav
run "output is the input through a link" 2 "lx.wav is an input" "$R" x.wav lx.wav
run "coefficients log is an input" 2 "x.wav is an input" "$R" --coefficients x.wav x.wav y.wav
check "coefficients log is an input" test ! -e y.wav
run "output is the plug-in" 2 "is an input" "$R" --dll "$W32/vantrel-stereo.dll" in.wav "$W32/vantrel-stereo.dll"
run "output folder missing" 2 "^vantrel-render: cannot write /nonexistent/o.wav: the folder /nonexistent does not exist$" \
  "$R" in.wav /nonexistent/o.wav
check "output folder missing" one_line
run "output is a folder" 2 "out is a folder" "$R" in.wav out
run "output has no known extension" 2 "o.xyz: no audio format sox knows" "$R" in.wav o.xyz
check "output has no known extension" test ! -e o.xyz
run "output named twice" 2 "named twice" "$R" --coefficients o.wav in.wav o.wav

"$R" --seed 1 in.wav old.wav 2>/dev/null
cp old.wav old.copy
run "existing output is replaced and said" 0 "replacing the existing old.wav" "$R" --seed 2 in.wav old.wav
check "existing output is replaced and said" not_cmp old.wav old.copy
cp old.copy old.wav
run "--no-clobber keeps an existing output" 2 "old.wav exists \(--no-clobber\)" "$R" --no-clobber in.wav old.wav
check "--no-clobber keeps an existing output" cmp -s old.wav old.copy
run "failed render leaves the old output whole" 1 "7/8" "$R" --rate 7/8 in.wav old.wav
check "failed render leaves the old output whole" cmp -s old.wav old.copy
chmod 640 old.wav
run "replaced output keeps its mode" 0 "" "$R" --seed 3 in.wav old.wav
check "replaced output keeps its mode" test "$(stat -c %a old.wav)" = 640

# ---- Help, version, values ----------------------------------------------------
run "--help lists every option" 0 "" "$R" --help
for option in --dll --list-rates --tempo --param-tempo --rate --smoothing --mix --seed --block --downmix \
  --normalize --coefficients --out-dir --no-clobber --progress --no-progress --timing --help --version; do
  check "--help lists $option" grep -q -- "$option" out.txt
done
check "--help names the 64-bit DLLs and examples" grep -q "64-bit" out.txt
check "--help has no script lines" not_grep "set -" out.txt
run "--version" 0 "" "$R" --version
check "--version" grep -qx "vantrel-render $(sed -n 's/^project(Vantrel VERSION \([0-9.]*\).*/\1/p' "$root/CMakeLists.txt")" out.txt
for bad in 0 -1 abc nan 1e300 481; do
  run "--tempo $bad" 2 "^vantrel-render: --tempo $bad: expected a tempo from 39 to 480 bpm$" "$R" --tempo "$bad" in.wav o.wav
  check "--tempo $bad is one line" one_line
  check "--tempo $bad writes nothing" test ! -e o.wav
done
run "--param-tempo 10" 2 "--param-tempo 10: expected a tempo from 39 to 480 bpm" "$R" --param-tempo 10 in.wav o.wav
run "--smoothing 150" 2 "--smoothing 150: expected a percentage of the cycle from 0 to 100" "$R" --smoothing 150 in.wav o.wav
run "--mix 101" 2 "--mix 101: expected" "$R" --mix 101 in.wav o.wav
run "--seed -5" 2 "--seed -5: expected a whole number" "$R" --seed -5 in.wav o.wav
run "unknown option" 2 "unknown option --frobnicate" "$R" --frobnicate in.wav o.wav
run "--list-rates" 0 "" "$R" --list-rates
check "--list-rates gives 24 rates" test "$(($(lines out.txt) - 1))" -eq 24
check "--list-rates gives cycles per beat" grep -Eq "^1/4 +0.25$" out.txt

# ---- Clipping -----------------------------------------------------------------
run "float WAV keeps peaks above full scale" 0 "" "$R" --seed 3 loud.wav o.wav
check "float WAV keeps peaks above full scale" not_grep "clip" err.txt
check "float WAV keeps peaks above full scale" grep -q "Floating Point" <(soxi -e o.wav)
check "float WAV keeps peaks above full scale" awk -v p="$(peak o.wav)" 'BEGIN { exit !(p > 1) }'
run "integer output warns once" 0 "o.flac: the render peaks [0-9.]+ dB above full scale and is clipped .*--normalize" \
  "$R" --seed 3 loud.wav o.flac
check "integer output warns once" test "$(grep -c "clipped" err.txt)" -eq 1
run "float WAV input keeps peaks above full scale" 0 "" "$R" --mix 0 float.wav o.wav
check "float WAV input keeps peaks above full scale" cmp -s <(written float.wav) <(written o.wav)
check "float WAV input keeps peaks above full scale" awk -v p="$(peak float.wav)" 'BEGIN { exit !(p > 1) }'
run "--normalize" 0 "" "$R" --seed 3 --normalize loud.wav o.flac
check "--normalize" not_grep "clip" err.txt
rm -f o.wav o.flac

# ---- Plug-ins -----------------------------------------------------------------
run "64-bit DLL without a variable" 0 "" "$R" --dll "$W64/vantrel-stereo.dll" in.wav o64.wav
check "64-bit DLL without a variable" test -s o64.wav
run "not a plug-in library" 2 "^vantrel-render: README.md is not a plug-in library$" "$R" --dll README.md in.wav o.wav
run "missing plug-in" 2 "^vantrel-render: gone.dll does not exist$" "$R" --dll gone.dll in.wav o.wav
system_dll="${WINEPREFIX:-$HOME/.wine}/drive_c/windows/syswow64/version.dll"
if [ -f "$system_dll" ]; then
  cp "$system_dll" version.dll
  run "a library but no plug-in" 1 "version.dll is a library but not a VST 2 plug-in" "$R" --dll version.dll in.wav o.wav
fi
# A Linux library goes to the native program (no Wine): dlopen refuses this
# one there, or the command asks for the native build.
want=2
[ -x "$root/build/native/tools/render/vantrel-render" ] && want=1
run "Linux library is loaded natively" $want "fake.so" "$R" --dll fake.so in.wav o.wav
check "Linux library is loaded natively" not_grep "error 193" err.txt
# The loader tests' library with an entry that gives no effect: the native
# program finds the entry and says so.
fixture="$root/build/native/tools/common/tests/libloader_fixture_entry.so"
if [ "$want" -eq 1 ] && [ -f "$fixture" ]; then
  cp "$fixture" entry.so
  run "Linux library's entry is called natively" 1 "^vantrel-render: entry.so gave no effect$" \
    "$R" --dll entry.so in.wav o.wav
fi

# ---- Channels -----------------------------------------------------------------
run "six channels are refused with the reason" 1 "six.wav has 6 channels and .* takes 2; --downmix" "$R" six.wav o.wav
check "six channels are refused with the reason" one_line
check "six channels are refused with the reason" test ! -e o.wav
run "--downmix says what it did" 0 "six.wav: 6 channels mixed down to the 2" "$R" --downmix six.wav o.wav
check "--downmix says what it did" test "$(soxi -c o.wav)" -eq 2
run "mono input feeds the stereo plug-in" 0 "mono.wav: 1 channel feeds the 2 inputs" "$R" mono.wav o.wav
run "stereo input to the mono plug-in is refused" 1 "in.wav has 2 channels and .* takes 1; --downmix" \
  "$R" --dll "$W32/vantrel-mono.dll" in.wav o.wav
run "stereo input to the mono plug-in with --downmix" 0 "2 channels mixed down to the 1" \
  "$R" --dll "$W32/vantrel-mono.dll" --downmix in.wav o.wav
check "stereo input to the mono plug-in with --downmix" test "$(soxi -c o.wav)" -eq 1

# ---- Names and links ----------------------------------------------------------
run "file name beginning with - after --" 0 "" "$R" -- -a.wav o.wav
check "file name beginning with - after --" test -s o.wav
run "through a symlink to the command" 0 "" ./vr in.wav o.wav

# ---- Reproducible renders -----------------------------------------------------
for kind in stereo mono; do
  source=in.wav
  [ $kind = stereo ] || source=mono.wav
  run "--seed twice, 32-bit $kind" 0 "" "$R" --dll "$W32/vantrel-$kind.dll" --seed 42 "$source" s1.wav
  run "--seed twice, 32-bit $kind" 0 "" "$R" --dll "$W32/vantrel-$kind.dll" --seed 42 "$source" s2.wav
  check "--seed twice, 32-bit $kind" cmp -s s1.wav s2.wav
  run "--seed across widths, $kind" 0 "" "$R" --dll "$W64/vantrel-$kind.dll" --seed 42 "$source" s64.wav
  check "--seed across widths, $kind" cmp -s s1.wav s64.wav
  run "another seed, $kind" 0 "" "$R" --dll "$W32/vantrel-$kind.dll" --seed 43 "$source" s3.wav
  check "another seed, $kind" not_cmp s1.wav s3.wav
done
run "a drawn seed is printed and repeats the render" 0 "seed [0-9]+ \(--seed [0-9]+ renders the same again\)" \
  "$R" in.wav d1.wav
drawn="$(sed -n 's/.*--seed \([0-9]*\) renders.*/\1/p' err.txt)"
run "a drawn seed is printed and repeats the render" 0 "" "$R" --seed "$drawn" in.wav d2.wav
check "a drawn seed is printed and repeats the render" cmp -s d1.wav d2.wav

# ---- The Linux shared objects, natively ---------------------------------------
# The same options through the native render program: the same bytes as the
# DLLs give, the mono plug-in's channel rule, the coefficients log.
if [ $native -eq 1 ]; then
  for kind in stereo mono; do
    source=in.wav
    [ $kind = stereo ] || source=mono.wav
    run "--seed on the .so, $kind" 0 "" "$R" --dll "$SO/vantrel-$kind.so" --seed 42 "$source" so1.wav
    check "--seed on the .so, $kind" not_grep "wine" err.txt
    run "--seed on the .so, $kind" 0 "" "$R" --dll "$SO/vantrel-$kind.so" --seed 42 "$source" so2.wav
    check "--seed on the .so, $kind" cmp -s so1.wav so2.wav
    "$R" --dll "$W32/vantrel-$kind.dll" --seed 42 "$source" dll.wav 2>/dev/null
    check "the .so renders as the DLL, $kind" cmp -s so1.wav dll.wav
  done
  run "stereo input to the mono .so is refused" 1 "in.wav has 2 channels and .* takes 1; --downmix" \
    "$R" --dll "$SO/vantrel-mono.so" in.wav o.wav
  run "stereo input to the mono .so with --downmix" 0 "2 channels mixed down to the 1" \
    "$R" --dll "$SO/vantrel-mono.so" --downmix in.wav o.wav
  run "--coefficients on the .so" 0 "" "$R" --dll "$SO/vantrel-stereo.so" --seed 9 --coefficients cso.txt in.wav o.wav
  "$R" --dll "$W32/vantrel-stereo.dll" --seed 9 --coefficients cdll.txt in.wav o.wav 2>/dev/null
  check "--coefficients on the .so" same_text cso.txt cdll.txt
  rm -f so1.wav so2.wav dll.wav o.wav
else
  echo "no native build (scripts/build.sh native): the .so cases are left out" >&2
fi

# ---- Dry/wet ------------------------------------------------------------------
run "--mix 0 is the input" 0 "" "$R" --mix 0 --coefficients c0.txt in.wav m0.wav
check "--mix 0 is the input" cmp -s <(samples in.wav) <(written m0.wav)
run "--mix 100" 0 "" "$R" --seed 9 --coefficients c100.txt in.wav m100.wav
run "--mix 30 blends input and effect" 0 "" "$R" --seed 9 --mix 30 --coefficients c30.txt in.wav m30.wav
check "--mix 30 blends input and effect" awk 'BEGIN { bad = 0 }
  { getline w < "/dev/fd/3"; getline m < "/dev/fd/4"; d = m - (0.3 * w + 0.7 * $1); if (d > 1e-6 || d < -1e-6) bad++ }
  END { exit bad != 0 }' <(samples in.wav) 3< <(written m100.wav) 4< <(written m30.wav)
check "--mix keeps the coefficients log" cmp -s c100.txt c30.txt

# ---- Batch --------------------------------------------------------------------
run "batch: one failed file does not stop the rest" 1 \
  "rendered 3 of 4 files into batch; failed: bad.wav" "$R" --seed 5 --out-dir batch in.wav bad.wav mono.wav -- -a.wav
for f in in.wav mono.wav -a.wav; do check "batch writes $f" test -s "batch/$f"; done
check "batch writes no failed file" test ! -e batch/bad.wav
"$R" --seed 5 mono.wav single.wav 2>/dev/null
check "batch renders as single files do" cmp -s single.wav batch/mono.wav
run "batch all good" 0 "rendered all 2 files into batch" "$R" --out-dir batch in.wav mono.wav
run "batch into the inputs' folder" 2 "is an input" "$R" --out-dir . in.wav mono.wav
run "batch with a bad option stops at once" 2 "^vantrel-render: --tempo 1: expected" "$R" --tempo 1 --out-dir batch in.wav mono.wav
check "batch with a bad option stops at once" one_line

# ---- Progress -----------------------------------------------------------------
run "no progress bar without a terminal" 0 "" "$R" long.wav o.wav
check "no progress bar without a terminal" not_grep $'\r' err.txt
run "progress bar on a terminal" 0 "" script -qec "'$R' long.wav o.wav" /dev/null
check "progress bar on a terminal" grep -q "] 100%" <(sed 's/\x1b\[[0-9;?]*[A-Za-z]//g' out.txt)

# ---- Ctrl-C -------------------------------------------------------------------
# SIGINT to the command alone, while the render program runs (its raw output
# exists); scripts started in the background ignore SIGINT, so the command
# starts with the default action, as from a terminal.
cp old.copy old.wav
count=$((count + 1))
env --default-signal=INT "$R" --block 1 long.wav old.wav 2>err.txt &
pid=$!
for _ in $(seq 600); do
  compgen -G "$TMPDIR/vantrel-render.*/out.f32" >/dev/null && break
  sleep 0.05
done
kill -INT "$pid"
wait "$pid"
status=$?
[ "$status" -eq 130 ] || report "Ctrl-C" "exit status $status, expected 130"
grep -q "interrupted" err.txt || report "Ctrl-C" "does not say interrupted: $(cat err.txt)"
cmp -s old.wav old.copy || report "Ctrl-C" "the old output changed"
[ -z "$(leftovers)" ] || report "Ctrl-C" "temporary files left: $(leftovers)"
sha256sum --quiet -c "$tmp/inputs.sha256" >/dev/null 2>&1 || report "Ctrl-C" "an input file changed"

echo "$((count)) cases, $failures failures" >&2
[ "$failures" -eq 0 ]
