#!/usr/bin/env bash
# The render command as users call it: one table of cases through
# tools/render/vantrel-render.sh (the native program), on the Linux plug-ins
# natively and on the 32- and 64-bit DLLs under Wine, each with its exit
# status, what it must say on stderr and what it must leave behind. After
# every case the bytes of every input file (audio, the plug-ins, a text file)
# are checked unchanged, and no temporary file may be left. Needs
# build/native, build/win32 and build/win64 (scripts/build.sh) and sox and
# perl for the fixtures.
set -uo pipefail

root="$(cd "$(dirname "$(readlink -f -- "${BASH_SOURCE[0]}")")/../../.." && pwd)"
R="$root/tools/render/vantrel-render.sh"
PROGRAM="$root/build/native/tools/render/vantrel-render"
SO="$root/build/native/plugins/vst2"
W32="$root/build/win32/plugins/vst2"
W64="$root/build/win64/plugins/vst2"
for f in "$PROGRAM" "$SO/vantrel-stereo.so" "$SO/vantrel-mono.so" "$W32/vantrel-stereo.dll" "$W32/vantrel-mono.dll" \
  "$W64/vantrel-stereo.dll" "$W64/vantrel-mono.dll" \
  "$root/build/win32/tools/render/vantrel-render.exe" "$root/build/win64/tools/render/vantrel-render.exe"; do
  [ -f "$f" ] || { echo "missing $f: build with scripts/build.sh native win32 win64" >&2; exit 1; }
done
export WINEDEBUG=-all

tmp="$(mktemp -d "${TMPDIR:-/tmp}/vantrel-render-cases.XXXXXX")"
trap 'chmod -R u+w "$tmp" 2>/dev/null; rm -rf "$tmp"' EXIT
# Anything the command put into a temporary folder would show here.
export TMPDIR="$tmp/tmp"
mkdir -p "$TMPDIR"
cd "$tmp" || exit 1

# ---- Fixtures: short files, each an input some case must not change -----------
sox -n -r 44100 -c 2 -b 16 in.wav synth 3 pinknoise gain -n -6
sox -n -r 44100 -c 1 -b 16 mono.wav synth 3 pinknoise gain -n -6
sox -n -r 44100 -c 6 -b 16 six.wav synth 3 pinknoise gain -n -6
sox -n -r 44100 -c 4 -b 16 four.wav synth 3 pinknoise gain -n -6
sox -V1 -n -r 44100 -c 2 -b 16 loud.wav synth 3 square 110 gain -n -2
sox -n -r 44100 -c 2 -b 16 long.wav synth 30 pinknoise gain -n -6
sox long.wav long.flac
# A FLAC file cut short, and a WAV whose header gives more data than it holds.
head -c 200000 long.flac >cut.flac
head -c 1000000 long.wav >cut.wav
# 5.1 and 7.1 with a 1 kHz tone on one channel: "surround-N-C.wav" has it on
# channel C (0-based) of N.
for layout in 6:2 6:3 8:2 8:6; do
  n="${layout%%:*}" c="${layout##*:}"
  remix=""
  for ((k = 0; k < n; k++)); do [ $k -eq "$c" ] && remix+=" 1" || remix+=" 0"; done
  sox -V1 -n -r 44100 -c 1 -b 16 tone.wav synth 0.5 sine 1000 gain -n -6
  sox -V1 tone.wav -c "$n" "surround-$n-$c.wav" remix $remix
done
rm -f tone.wav
# A 64-bit float WAV peaking at 2.0 (a sine of amplitude 2).
perl -e '
  my ($rate, $frames) = (44100, 22050);
  my $data = pack("d<*", map { 2.0 * sin(6.283185307179586 * 440 * $_ / $rate) } 0 .. $frames - 1);
  my $bytes = length $data;
  print "RIFF", pack("V", 50 + $bytes), "WAVEfmt ", pack("VvvVVvvv", 18, 3, 1, $rate, $rate * 8, 8, 64, 0),
    "fact", pack("VV", 4, $frames), "data", pack("V", $bytes), $data;' >f64.wav
cp in.wav x.wav
cp in.wav ./-a.wav
ln -s x.wav lx.wav
cp "$root/README.md" README.md
printf 'not audio\n' >bad.wav
printf '\177ELF\002\001\001\000' >fake.so
head -c 56 /dev/zero >>fake.so
ln -s "$R" vr
mkdir -p batch out folder.wav
# A float WAV that peaks above full scale, as the command writes them.
"$R" --seed 3 loud.wav float.wav 2>/dev/null
inputs=(in.wav mono.wav six.wav four.wav loud.wav float.wav f64.wav long.wav long.flac cut.flac cut.wav x.wav ./-a.wav
  README.md bad.wav fake.so surround-*.wav
  "$SO/vantrel-stereo.so" "$SO/vantrel-mono.so"
  "$W32/vantrel-stereo.dll" "$W32/vantrel-mono.dll" "$W64/vantrel-stereo.dll" "$W64/vantrel-mono.dll")
sha256sum -- "${inputs[@]}" >"$tmp/inputs.sha256"

failures=0
count=0
report() { echo "FAIL [$1] $2" >&2; failures=$((failures + 1)); }

# The samples of an input as sox reads them, and of a float WAV output as the
# command wrote them (sox would clip those at full scale), one per line.
samples() { sox -V1 "$1" -t raw -e floating-point -b 32 -L - | od -An -v -f | tr -s ' ' '\n' | sed '/^$/d'; }
float_wav_header_bytes=58
written() { tail -c +$((float_wav_header_bytes + 1)) "$1" | od -An -v -f | tr -s ' ' '\n' | sed '/^$/d'; }
# Channel C of a written float WAV of N channels.
channel() { written "$1" | awk -v n="$2" -v c="$3" '(NR - 1) % n == c'; }
peak_of() { awk '{ v = $1 < 0 ? -$1 : $1; if (v > p) p = v } END { printf "%.6f\n", p + 0 }'; }
peak() { written "$1" | peak_of; }
lines() { sed '/^$/d' "$1" | wc -l; }
# Files the command left beside its outputs or in a temporary folder.
# (Wine keeps its server's socket folder there: not the command's.)
leftovers() { find "$tmp" \( -name '.*.vantrel-*' -o -path "$TMPDIR/*" \) ! -path "$TMPDIR/wine-*" -print; }

# run NAME STATUS STDERR-PATTERN COMMAND...: runs the command in the fixture
# folder; the exit status must be STATUS, stderr must match the extended
# regular expression (empty: anything), every line of stderr must be the
# command's own, and the inputs must be unchanged. Leaves stdout and stderr
# in out.txt and err.txt for a check after it.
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
  if grep -Evq $'^(vantrel-render: |processed |\r|.*\\] +[0-9]+%)' err.txt; then
    report "$name" "a message that is not the command's: $(grep -Ev '^vantrel-render: ' err.txt | head -c 300)"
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
near() { awk -v a="$1" -v b="$2" 'BEGIN { d = a - b; exit !(d < 1e-4 && d > -1e-4) }'; }

# ---- Linux first: the README's first render, natively -------------------------
run "the README's first render uses the Linux plug-in" 0 "" "$R" --tempo 128 --rate 1/4 in.wav first.wav
check "the README's first render uses the Linux plug-in" not_grep "ine" err.txt
check "the README's first render uses the Linux plug-in" test -s first.wav
run "the default is the stereo .so" 0 "" "$R" --seed 42 in.wav so-default.wav
run "the default is the stereo .so" 0 "" "$R" --dll "$SO/vantrel-stereo.so" --seed 42 in.wav so-named.wav
check "the default is the stereo .so" cmp -s so-default.wav so-named.wav
run "--mono picks the mono .so" 0 "" "$R" --mono --seed 42 mono.wav mono-default.wav
run "--mono picks the mono .so" 0 "" "$R" --dll "$SO/vantrel-mono.so" --seed 42 mono.wav mono-named.wav
check "--mono picks the mono .so" cmp -s mono-default.wav mono-named.wav
check "--mono picks the mono .so" test "$(soxi -c mono-default.wav)" -eq 1
# The program away from its build tree and plug-in folders: it names the
# build that is missing; the wrapper of a tree without a native build too.
mkdir -p lone/bin lone/home lone/tree/tools/render
cp "$PROGRAM" lone/bin/
run "no plug-in: the message names the build" 2 "^vantrel-render: no plug-in built yet: .*vantrel-stereo.so is missing \(build it: scripts/build.sh native\)" \
  env HOME="$tmp/lone/home" lone/bin/vantrel-render in.wav o.wav
check "no plug-in: the message names the build" one_line
cp "$R" lone/tree/tools/render/
run "no native build: the wrapper names it" 2 "not built yet \(scripts/build.sh native\)" \
  lone/tree/tools/render/vantrel-render.sh in.wav o.wav
run "a DLL without its Windows program names the build" 2 "no Windows render program for .* \(build it: scripts/build.sh win32\)" \
  env HOME="$tmp/lone/home" lone/bin/vantrel-render --dll "$W32/vantrel-stereo.dll" in.wav o.wav
rm -rf lone
# Wine's first start in a fresh prefix is said in one line.
run "Wine's first start is said" 0 "^vantrel-render: Wine is setting up .*fresh-prefix for its first start" \
  env WINEPREFIX="$tmp/fresh-prefix" "$R" --dll "$W64/vantrel-stereo.dll" --seed 42 in.wav o.wav
check "Wine's first start is said" test "$(grep -c Wine err.txt)" -eq 1
check "Wine's first start renders as the .so" cmp -s o.wav so-default.wav
rm -rf fresh-prefix
# Ctrl-C while Wine sets up a prefix ends the command at once.
count=$((count + 1))
rm -f o.wav
env --default-signal=INT WINEPREFIX="$tmp/starting-prefix" "$R" --dll "$W32/vantrel-stereo.dll" in.wav o.wav 2>err.txt &
pid=$!
sleep 1
kill -INT "$pid"
started=$SECONDS
wait "$pid"
status=$?
[ "$status" -eq 130 ] || report "Ctrl-C while Wine starts" "exit status $status, expected 130"
[ $((SECONDS - started)) -le 3 ] || report "Ctrl-C while Wine starts" "took $((SECONDS - started)) s to end"
grep -qx "vantrel-render: interrupted; nothing was rendered" err.txt || report "Ctrl-C while Wine starts" "says: $(cat err.txt)"
[ ! -e o.wav ] || report "Ctrl-C while Wine starts" "wrote o.wav"
WINEPREFIX="$tmp/starting-prefix" wineserver -k 2>/dev/null
WINEPREFIX="$tmp/starting-prefix" wineserver -w 2>/dev/null
rm -rf starting-prefix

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
run "output has no known extension" 2 "o.xyz: no audio format known from its name" "$R" in.wav o.xyz
check "output has no known extension" test ! -e o.xyz
run "output named twice" 2 "named twice" "$R" --coefficients o.wav in.wav o.wav

"$R" --seed 1 in.wav old.wav 2>/dev/null
cp old.wav old.copy
"$R" --seed 1 in.wav old.flac 2>/dev/null
cp old.flac old.flac.copy
run "existing output is replaced and said" 0 "replacing the existing old.wav" "$R" --seed 2 in.wav old.wav
check "existing output is replaced and said" not_cmp old.wav old.copy
cp old.copy old.wav
run "--no-clobber keeps an existing output" 2 "old.wav exists \(--no-clobber\)" "$R" --no-clobber in.wav old.wav
check "--no-clobber keeps an existing output" cmp -s old.wav old.copy
run "a cut FLAC input fails and leaves the old output" 1 "cut.flac: .*" "$R" cut.flac old.wav
check "a cut FLAC input fails and leaves the old output" cmp -s old.wav old.copy
check "a cut FLAC input fails and leaves the old output" not_grep "replacing" err.txt
run "a cut WAV input fails" 1 "cut.wav: it is cut short" "$R" cut.wav old.wav
check "a cut WAV input fails" cmp -s old.wav old.copy
chmod 640 old.wav
run "replaced output keeps its mode" 0 "" "$R" --seed 3 in.wav old.wav
check "replaced output keeps its mode" test "$(stat -c %a old.wav)" = 640
cp old.copy old.wav

# A full disk, as a file size limit: every format, over an existing file.
for target in old.wav old.flac; do
  copy="$target.copy"
  [ "$target" = old.wav ] && copy=old.copy
  run "a full disk fails and leaves $target" 1 "cannot write $target: File too large" \
    bash -c "ulimit -f 600; exec '$R' --seed 2 long.wav $target"
  check "a full disk fails and leaves $target" cmp -s "$target" "$copy"
  check "a full disk fails and leaves $target" not_grep "replacing" err.txt
done
# A small temporary folder changes nothing: none is used.
mkdir -p tiny && chmod 555 tiny
run "no temporary folder is used" 0 "" env TMPDIR="$tmp/tiny" "$R" --seed 2 long.wav o.flac
chmod 755 tiny && rmdir tiny

# ---- Help, version, values ----------------------------------------------------
for help in --help -h; do
  run "$help lists every option" 0 "" "$R" "$help"
  for option in --dll --mono --list-rates --tempo --param-tempo --rate --smoothing --mix --seed --block --downmix \
    --lfe --normalize --coefficients --out-dir --no-clobber --progress --no-progress --timing --help --version \
    "Exit status"; do
    check "$help lists $option" grep -q -- "$option" out.txt
  done
done
check "--help names the 64-bit DLLs and examples" grep -q "64-bit" out.txt
for version in --version -v; do
  run "$version" 0 "" "$R" "$version"
  check "$version" grep -qx "vantrel-render $(sed -n 's/^project(Vantrel VERSION \([0-9.]*\).*/\1/p' "$root/CMakeLists.txt")" out.txt
done
for bad in 0 -1 abc nan 1e300 481; do
  run "--tempo $bad" 2 "^vantrel-render: --tempo $bad: expected a tempo from 39 to 480 bpm$" "$R" --tempo "$bad" in.wav o.wav
  check "--tempo $bad is one line" one_line
done
rm -f o.wav
run "--param-tempo 10" 2 "--param-tempo 10: expected a tempo from 39 to 480 bpm" "$R" --param-tempo 10 in.wav o.wav
run "--smoothing 150" 2 "--smoothing 150: expected a percentage of the cycle from 0 to 100" "$R" --smoothing 150 in.wav o.wav
run "--mix 101" 2 "--mix 101: expected" "$R" --mix 101 in.wav o.wav
run "--seed -5" 2 "--seed -5: expected a whole number" "$R" --seed -5 in.wav o.wav
run "unknown option" 2 "unknown option --frobnicate" "$R" --frobnicate in.wav o.wav
check "nothing written on a wrong command line" test ! -e o.wav
# A bad rate is found before any file is read, once for a whole batch.
run "--rate 1/7 before decoding" 2 "^vantrel-render: --rate 1/7: not a rate; the rates are 1/6, .*infinity$" \
  "$R" --rate 1/7 --out-dir batch long.wav long.flac in.wav
check "--rate 1/7 before decoding" one_line
check "--rate 1/7 before decoding" test -z "$(ls batch)"
run "a missing input" 2 "^vantrel-render: gone.wav does not exist$" "$R" gone.wav o.wav
run "a folder as input" 2 "^vantrel-render: folder.wav is a folder, not an audio file" "$R" folder.wav o.wav
run "a missing input in a batch stops it at once" 2 "gone.wav does not exist" "$R" --out-dir batch in.wav gone.wav
check "a missing input in a batch stops it at once" test -z "$(ls batch)"
run "--list-rates" 0 "" "$R" --list-rates
check "--list-rates gives 24 rates" test "$(($(lines out.txt) - 1))" -eq 24
check "--list-rates gives cycles per beat" grep -Eq "^1/4 +0.25$" out.txt

# ---- Clipping and overs -------------------------------------------------------
run "float WAV keeps peaks above full scale" 0 "" "$R" --seed 3 loud.wav o.wav
check "float WAV keeps peaks above full scale" not_grep "clip" err.txt
check "float WAV keeps peaks above full scale" grep -q "Floating Point" <(soxi -e o.wav)
check "float WAV keeps peaks above full scale" awk -v p="$(peak o.wav)" 'BEGIN { exit !(p > 1) }'
run "integer output warns once" 0 "o.flac: the render peaks [0-9.]+ dB above full scale and is clipped .*--normalize" \
  "$R" --seed 3 loud.wav o.flac
check "integer output warns once" test "$(grep -c "clipped" err.txt)" -eq 1
run "float WAV input keeps peaks above full scale" 0 "" "$R" --mix 0 float.wav o.wav
check "float WAV input keeps peaks above full scale" cmp -s <(written float.wav) <(written o.wav)
run "64-bit float WAV with overs, --mix 0" 0 "" "$R" --mix 0 f64.wav o.wav
check "64-bit float WAV with overs, --mix 0" not_grep "clip" err.txt
check "64-bit float WAV with overs, --mix 0" near "$(peak o.wav)" 2
check "64-bit float WAV with overs, --mix 0" cmp -s <(channel o.wav 2 0) \
  <(perl -e 'print pack("f<*", map { 2.0 * sin(6.283185307179586 * 440 * $_ / 44100) } 0 .. 22049)' | od -An -v -f |
    tr -s ' ' '\n' | sed '/^$/d')
run "64-bit float WAV with overs into FLAC warns" 0 "o.flac: the render peaks 6.02 dB above full scale" \
  "$R" --mix 0 f64.wav o.flac
run "--normalize" 0 "" "$R" --seed 3 --normalize loud.wav o.flac
check "--normalize" not_grep "clip" err.txt
run "--normalize into WAV peaks at -1 dB" 0 "" "$R" --seed 3 --normalize loud.wav o.wav
check "--normalize into WAV peaks at -1 dB" near "$(peak o.wav)" 0.891251
rm -f o.wav o.flac

# ---- Plug-ins -----------------------------------------------------------------
run "64-bit DLL" 0 "" "$R" --dll "$W64/vantrel-stereo.dll" in.wav o64.wav
check "64-bit DLL" test -s o64.wav
run "not a plug-in library" 2 "^vantrel-render: README.md is not a plug-in library$" "$R" --dll README.md in.wav o.wav
run "missing plug-in" 2 "^vantrel-render: gone.dll does not exist$" "$R" --dll gone.dll in.wav o.wav
system_dll="${WINEPREFIX:-$HOME/.wine}/drive_c/windows/syswow64/version.dll"
if [ -f "$system_dll" ]; then
  cp "$system_dll" version.dll
  run "a library but no plug-in" 1 "^vantrel-render: version.dll is a library but not a VST 2 plug-in" \
    "$R" --dll version.dll in.wav o.wav
fi
run "Linux library is loaded natively" 1 "fake.so" "$R" --dll fake.so in.wav o.wav
check "Linux library is loaded natively" not_grep "error 193" err.txt
fixture="$root/build/native/tools/common/tests/libloader_fixture_entry.so"
if [ -f "$fixture" ]; then
  cp "$fixture" entry.so
  run "Linux library's entry is called natively" 1 "^vantrel-render: entry.so gave no effect$" \
    "$R" --dll entry.so in.wav o.wav
fi

# ---- Channels -----------------------------------------------------------------
run "six channels are refused with the reason" 1 "six.wav has 6 channels and .* takes 2; --downmix" "$R" six.wav o.wav
check "six channels are refused with the reason" one_line
check "six channels are refused with the reason" test ! -e o.wav
run "--downmix of 5.1 says what it did" 0 "six.wav: 5.1 folded to stereo \(centre and surrounds into both sides at -3 dB, LFE dropped" \
  "$R" --downmix six.wav o.wav
check "--downmix of 5.1 says what it did" test "$(soxi -c o.wav)" -eq 2
run "--downmix of 4 channels as before" 0 "four.wav: 4 channels mixed down to the 2" "$R" --downmix four.wav o.wav
# The fold itself, dry (--mix 0): a tone on one channel, the peak of each side.
fold_case() {
  local file="$1" left="$2" right="$3"
  shift 3
  run "fold of $file $*" 0 "folded to stereo" "$R" --downmix --mix 0 "$@" "$file" o.wav
  local src
  src="$(samples "$file" | peak_of)"
  check "fold of $file $*: left" near "$(channel o.wav 2 0 | peak_of)" "$(awk -v s="$src" -v g="$left" 'BEGIN { print s * g }')"
  check "fold of $file $*: right" near "$(channel o.wav 2 1 | peak_of)" "$(awk -v s="$src" -v g="$right" 'BEGIN { print s * g }')"
}
fold_case surround-6-2.wav 0.707107 0.707107
fold_case surround-6-3.wav 0 0
fold_case surround-6-3.wav 0.707107 0.707107 --lfe
fold_case surround-8-2.wav 0.707107 0.707107
fold_case surround-8-6.wav 0.707107 0
run "mono input feeds the stereo plug-in" 0 "mono.wav: 1 channel feeds the 2 inputs" "$R" mono.wav o.wav
run "stereo input to the mono plug-in is refused" 1 "in.wav has 2 channels and .* takes 1; --downmix" \
  "$R" --dll "$W32/vantrel-mono.dll" in.wav o.wav
run "stereo input to the mono plug-in with --downmix" 0 "2 channels mixed down to the 1" \
  "$R" --dll "$W32/vantrel-mono.dll" --downmix in.wav o.wav
check "stereo input to the mono plug-in with --downmix" test "$(soxi -c o.wav)" -eq 1
run "stereo input to the mono .so with --downmix" 0 "2 channels mixed down to the 1" "$R" --mono --downmix in.wav o.wav

# ---- The Windows program on its own: WAV in every sample format ---------------
# With --mix 0 it writes what it read; the native command (libsndfile) reads
# the same files, so both outputs must be the same bytes.
. "$root/tools/render/wine-path.sh"
EXE32="$root/build/win32/tools/render/vantrel-render.exe"
sox -V1 in.wav -b 8 -e unsigned-integer pcm8.wav
sox -V1 in.wav -b 24 pcm24.wav
sox -V1 in.wav -b 32 -e signed-integer pcm32.wav
"$R" --mix 0 in.wav in.rf64 2>/dev/null
for f in in.wav pcm8.wav pcm24.wav pcm32.wav float.wav f64.wav in.rf64; do
  "$R" --mix 0 "$f" native.wav 2>/dev/null
  run "the Windows program reads $f" 0 "" wine "$EXE32" --dll "$(wine_path "$W32/vantrel-stereo.dll")" --mix 0 "$f" exe.wav
  check "the Windows program reads $f as libsndfile does" cmp -s native.wav exe.wav
done
run "the Windows program writes WAV only" 2 "o.flac: the Windows render program writes WAV only" \
  wine "$EXE32" --dll "$(wine_path "$W32/vantrel-stereo.dll")" in.wav o.flac
run "the Windows program refuses a cut WAV" 1 "cut.wav: it ends after fewer than" \
  wine "$EXE32" --dll "$(wine_path "$W32/vantrel-stereo.dll")" cut.wav o.wav
rm -f pcm8.wav pcm24.wav pcm32.wav in.rf64 native.wav exe.wav
# An input of a length not known before its end (MP3) gives a plain WAV.
"$R" --mix 0 in.wav in.mp3 2>/dev/null
run "MP3 input into WAV" 0 "" "$R" --mix 0 in.mp3 o.wav
check "MP3 input into WAV" test "$(head -c 4 o.wav)" = RIFF
check "MP3 input into WAV" test "$(soxi -s o.wav)" -gt 130000
rm -f in.mp3

# ---- Names and links ----------------------------------------------------------
run "file name beginning with - after --" 0 "" "$R" -- -a.wav o.wav
check "file name beginning with - after --" test -s o.wav
run "through a symlink to the command" 0 "" ./vr in.wav o.wav

# ---- Reproducible renders: the .so and both DLL widths give the same bytes ----
for kind in stereo mono; do
  source=in.wav
  [ $kind = stereo ] || source=mono.wav
  run "--seed twice, .so $kind" 0 "" "$R" --dll "$SO/vantrel-$kind.so" --seed 42 "$source" s1.wav
  run "--seed twice, .so $kind" 0 "" "$R" --dll "$SO/vantrel-$kind.so" --seed 42 "$source" s2.wav
  check "--seed twice, .so $kind" cmp -s s1.wav s2.wav
  for width in 32 64; do
    dir="$W32"
    [ $width = 32 ] || dir="$W64"
    run "--seed on the $width-bit DLL, $kind" 0 "" "$R" --dll "$dir/vantrel-$kind.dll" --seed 42 "$source" sd.wav
    check "the $width-bit DLL renders as the .so, $kind" cmp -s s1.wav sd.wav
  done
  run "another seed, $kind" 0 "" "$R" --dll "$SO/vantrel-$kind.so" --seed 43 "$source" s3.wav
  check "another seed, $kind" not_cmp s1.wav s3.wav
done
run "--coefficients on the .so" 0 "" "$R" --seed 9 --coefficients cso.txt in.wav o.wav
run "--coefficients on the DLL" 0 "" "$R" --dll "$W32/vantrel-stereo.dll" --seed 9 --coefficients cdll.txt in.wav o.wav
check "--coefficients alike on the .so and the DLL" cmp -s cso.txt cdll.txt
check "--coefficients: a line per block and the first" test "$(grep -vc '^#' cso.txt)" -eq $((132300 / 512 + 2))
run "a drawn seed is printed and repeats the render" 0 "seed [0-9]+ \(--seed [0-9]+ renders the same again\)" \
  "$R" in.wav d1.wav
drawn="$(sed -n 's/.*--seed \([0-9]*\) renders.*/\1/p' err.txt)"
run "a drawn seed is printed and repeats the render" 0 "" "$R" --seed "$drawn" in.wav d2.wav
check "a drawn seed is printed and repeats the render" cmp -s d1.wav d2.wav
rm -f s1.wav s2.wav s3.wav sd.wav d1.wav d2.wav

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
run "batch through a DLL" 0 "rendered all 2 files into batch" \
  "$R" --seed 5 --dll "$W64/vantrel-stereo.dll" --out-dir batch in.wav mono.wav
check "batch through a DLL renders as the .so" cmp -s single.wav batch/mono.wav

# ---- Progress -----------------------------------------------------------------
run "no progress bar without a terminal" 0 "" "$R" long.wav o.wav
check "no progress bar without a terminal" not_grep $'\r' err.txt
count=$((count + 1))
script -qec "'$R' long.wav o.wav" /dev/null >out.txt 2>&1
grep -q "] 100%" <(sed 's/\x1b\[[0-9;?]*[A-Za-z]//g' out.txt) || report "progress bar on a terminal" "no bar: $(head -c 300 out.txt)"

# ---- Interrupts -----------------------------------------------------------------
# interrupted NAME STEP PLUGIN WANT: SIGINT raised by the program itself at a
# step of the render (the test hook VANTREL_RENDER_TEST_INTERRUPT) while it
# replaces old.wav; the message must say what happened to old.wav.
interrupted() {
  local name="$1" step="$2" plugin="$3" pattern="$4"
  cp old.copy old.wav
  run "$name" 130 "$pattern" env VANTREL_RENDER_TEST_INTERRUPT="$step" "$R" --dll "$plugin" --seed 8 long.wav old.wav
}
"$R" --seed 8 long.wav whole.wav 2>/dev/null
for plugin in "$SO/vantrel-stereo.so" "$W32/vantrel-stereo.dll"; do
  kind="${plugin##*.}"
  interrupted "Ctrl-C after the first block, $kind" first-block "$plugin" "^vantrel-render: interrupted; old.wav was not changed$"
  check "Ctrl-C after the first block, $kind" cmp -s old.wav old.copy
  check "Ctrl-C after the first block, $kind" one_line
  interrupted "Ctrl-C just before the rename, $kind" before-rename "$plugin" "^vantrel-render: interrupted; old.wav was not changed$"
  check "Ctrl-C just before the rename, $kind" cmp -s old.wav old.copy
  check "Ctrl-C just before the rename, $kind" one_line
  interrupted "Ctrl-C just after the rename, $kind" after-rename "$plugin" \
    "^vantrel-render: interrupted; old.wav was already replaced by the finished render$"
  check "Ctrl-C just after the rename, $kind: the output is whole" cmp -s old.wav whole.wav
  check "Ctrl-C just after the rename, $kind: said once" test "$(grep -c "replacing the existing old.wav" err.txt)" -eq 1
done
# A real SIGINT to the command alone while it renders (its file beside the
# output exists); scripts started in the background ignore SIGINT, so the
# command starts with the default action, as from a terminal.
for plugin in "$SO/vantrel-stereo.so" "$W64/vantrel-stereo.dll"; do
  name="Ctrl-C during the render, ${plugin##*.}"
  cp old.copy old.wav
  count=$((count + 1))
  env --default-signal=INT "$R" --dll "$plugin" --block 1 long.wav old.wav 2>err.txt &
  pid=$!
  for _ in $(seq 600); do
    compgen -G ".old.wav.vantrel-*" >/dev/null && break
    sleep 0.05
  done
  kill -INT "$pid"
  wait "$pid"
  status=$?
  [ "$status" -eq 130 ] || report "$name" "exit status $status, expected 130"
  grep -qx "vantrel-render: interrupted; old.wav was not changed" err.txt || report "$name" "says: $(cat err.txt)"
  [ "$(lines err.txt)" -eq 1 ] || report "$name" "more than one line: $(cat err.txt)"
  cmp -s old.wav old.copy || report "$name" "the old output changed"
  [ -z "$(leftovers)" ] || report "$name" "temporary files left: $(leftovers)"
  sha256sum --quiet -c "$tmp/inputs.sha256" >/dev/null 2>&1 || report "$name" "an input file changed"
done
# Wine's helper ends with the command.
sleep 0.5
pgrep -f "vantrel-render.exe --serve" >/dev/null && report "the Wine helper ends" "still running after an interrupt"

echo "$((count)) cases, $failures failures" >&2
[ "$failures" -eq 0 ]
