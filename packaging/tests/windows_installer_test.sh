#!/bin/sh
# The Windows installer as a user meets it, under Wine (run inside
# scripts/wine-session.sh; a 64-bit prefix, or a 32-bit one where only the
# 32-bit plug-ins go, into Program Files): an older version installed
# first, then this one silently over it; every file where it belongs and
# loaded by our test host of its width, the render command run; a plug-in
# held by a running program; the uninstall that Add/Remove Programs runs,
# which takes the folders the install made; folders chosen on the command
# line, also with spaces, quoted either way, and refused when unquoted;
# folders and files that cannot be written; and the pages a user clicks
# through (their texts read from the running installer). A file of the
# user's own in each plug-in folder must survive, checked by its SHA-256.
#
# windows_installer_test.sh <vantrel-<version>-windows-setup.exe>
# The shipped files to compare with are the packaging's staged copies in
# build/package/<win32|win64>/ (scripts/package.sh).
set -eu
top=$(cd "$(dirname "$0")/../.." && pwd)
setup=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
version=$(basename "$setup" | sed -n 's/^vantrel-\(.*\)-windows-setup\.exe$/\1/p')
[ -n "$version" ] || { echo "cannot read the version from $setup" >&2; exit 2; }
staged=$top/build/package
c=$WINEPREFIX/drive_c
pf64="$c/Program Files"
# A 64-bit prefix has both widths' folders; a 32-bit one (WINEARCH=win32)
# gets the 32-bit plug-ins alone, in Program Files.
if [ -d "$c/Program Files (x86)" ]; then
  x64=1 pf32="$c/Program Files (x86)" win32dir='C:\Program Files (x86)'
else
  x64=0 pf32="$c/Program Files" win32dir='C:\Program Files'
fi
key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Vantrel'
settings='HKLM\Software\Marrowvane\Vantrel'
. "$(dirname "$0")/checks.sh"
# The Windows helper of these tests: exact command lines, a program holding
# a DLL, the installer's pages.
i686-w64-mingw32-gcc -O1 -o "$work/wintool.exe" "$top/packaging/tests/wintool.c" -lcomctl32
wintool=$work/wintool.exe
wpath() { winepath -w "$1" 2>/dev/null; }

# What this installer must put where: "<staged file> <unix folder> <windows folder>"
# for the 64-bit and the 32-bit plug-ins of each format built.
expected=$work/expected.txt
: >"$expected"
for kind in stereo mono; do
  [ "$x64" = 0 ] || echo "win64/vantrel-$kind.dll|$pf64/VSTPlugins|C:\\Program Files\\VSTPlugins" >>"$expected"
  echo "win32/vantrel-$kind.dll|$pf32/VSTPlugins|$win32dir\\VSTPlugins" >>"$expected"
done
[ "$x64" = 0 ] || [ ! -e "$staged/win64/vantrel.clap" ] ||
  echo "win64/vantrel.clap|$pf64/Common Files/CLAP|C:\\Program Files\\Common Files\\CLAP" >>"$expected"
[ ! -e "$staged/win32/vantrel.clap" ] ||
  echo "win32/vantrel.clap|$pf32/Common Files/CLAP|$win32dir\\Common Files\\CLAP" >>"$expected"
[ "$x64" = 0 ] || [ ! -e "$staged/win64/Vantrel.vst3" ] ||
  echo "win64/Vantrel.vst3|$pf64/Common Files/VST3|C:\\Program Files\\Common Files\\VST3" >>"$expected"
[ ! -e "$staged/win32/Vantrel.vst3" ] ||
  echo "win32/Vantrel.vst3|$pf32/Common Files/VST3|$win32dir\\Common Files\\VST3" >>"$expected"

# Every Windows program under a time limit: a hung one fails its check.
win() { timeout 120 wine "$@"; }
reg_value() { # reg_value <key> <name>: the value, or nothing
  win reg query "$1" /v "$2" /reg:64 2>/dev/null | tr -d '\r' | sed -n "s/^ *$2 *REG_[A-Z_]* *//p"
}
# The uninstaller copies itself to the temporary folder and returns at once;
# the uninstall is done when its key and its own file are gone.
uninstall() { # uninstall <windows folder of uninstall.exe>
  win "$1\\uninstall.exe" /S || return 1
  unix=$(winepath -u "$1" 2>/dev/null)
  i=0
  while [ -e "$unix/uninstall.exe" ] || [ -n "$(reg_value "$key" DisplayName)" ]; do
    i=$((i + 1))
    [ $i -le 60 ] || { echo "the uninstall did not finish in 60 s"; return 1; }
    sleep 1
  done
}
every_file_installed() {
  while IFS='|' read -r file folder _; do
    diff -r "$staged/$file" "$folder/$(basename "$file")" || return 1
  done <"$expected"
}
no_file_installed() {
  while IFS='|' read -r file folder _; do
    [ ! -e "$folder/$(basename "$file")" ] || { echo "$folder/$(basename "$file") is there"; return 1; }
    [ ! -e "$folder/vantrel-write-probe.tmp" ] || { echo "a probe file is left in $folder"; return 1; }
  done <"$expected"
}
users_files_kept() { sha256sum -c --quiet "$work/users.sha256"; }
vendor=$(echo "$version" | awk -F. '{ print $1 * 1000 + $2 * 100 + $3 }')
loads() { # loads <windows folder> <staged file>: the width's host loads it
  width=$(dirname "$2")
  name=$(basename "$2")
  case $name in
    *.dll)
      kind=${name#vantrel-}; kind=${kind%.dll}
      win "$top/build/$width/tools/testhost/vantrel-testhost.exe" "$1\\$name" 2>&1 | tr -d '\r' >"$work/host.txt"
      cat "$work/host.txt"
      grep -q "effect name *\"Vantrel ($kind)\"" "$work/host.txt" &&
        grep -q "vendor version *$vendor\$" "$work/host.txt" && grep -q "effClose -> 1" "$work/host.txt" ;;
    *.clap)
      env VANTREL_CLAP_FILE="$1\\$name" timeout 120 wine "$top/build/$width/tests/clap/clap_factory_test.exe" ;;
    *.vst3)
      arch=x86-win
      [ "$width" = win32 ] || arch=x86_64-win
      env VANTREL_VST3_MODULE="$1\\$name\\Contents\\$arch\\Vantrel.vst3" timeout 120 wine \
        "$top/build/$width/tests/vst3/vst3_module_tests.exe" --gtest_filter='Vst3Factory.*' ;;
  esac
}
every_file_loads() {
  while IFS='|' read -r file _ windows; do
    loads "$windows" "$file" || { printf '%s\\%s did not load\n' "$windows" "$(basename "$file")"; return 1; }
  done <"$expected"
}

# A clean start: nothing of an earlier run, a file of the user's own in
# every plug-in folder.
[ -z "$(reg_value "$key" DisplayName)" ] || uninstall 'C:\Program Files\Vantrel' || true
while IFS='|' read -r file folder _; do
  rm -rf "$folder/$(basename "$file")"
  mkdir -p "$folder"
  echo "the user's own plug-in in $folder" >"$folder/users-own-plugin.dll"
done <"$expected"
cut -d'|' -f2 "$expected" | sort -u | while IFS= read -r folder; do
  sha256sum "$folder/users-own-plugin.dll"
done >"$work/users.sha256"
rm -f "$pf64/VSTPlugins/vantrel-legacy.dll"
# The render command: the width of the Windows it is installed on.
render_width=win32
[ "$x64" = 0 ] || render_width=win64

# An older version: this installer script over stand-in files, one of which
# (vantrel-legacy.dll) the new version no longer has.
mkdir -p "$work/old"
echo "version 1.0.0 stereo" >"$work/old/vantrel-stereo.dll"
echo "version 1.0.0 legacy" >"$work/old/vantrel-legacy.dll"
cat >"$work/old.nsh" <<NSH
Section "VST 2 stereo" component_1
  !insertmacro InstallFile "\$VstDir64" "$work/old/vantrel-stereo.dll" "vantrel-stereo.dll"
  !insertmacro InstallFile "\$VstDir64" "$work/old/vantrel-legacy.dll" "vantrel-legacy.dll"
SectionEnd
Function ProbeFolders
FunctionEnd
!macro ComponentDescriptions
!macroend
NSH
makensis -V1 -DVERSION=1.0.0 -DOUTFILE="$work/old-setup.exe" -DFILES="$work/old.nsh" \
  "$top/packaging/windows/vantrel.nsi"
check "the older version installs" win "$work/old-setup.exe" /S
check "the older version is registered" test "$(reg_value "$key" DisplayVersion)" = 1.0.0

check "silent install over it" win "$setup" /S
check "every file is where it belongs" every_file_installed
check "the older version's files are replaced or gone" test ! -e "$pf64/VSTPlugins/vantrel-legacy.dll"
check "the user's own files stay" users_files_kept
check "Add/Remove Programs shows this version" test "$(reg_value "$key" DisplayVersion)" = "$version"
check "each installed plug-in loads in the host of its width" every_file_loads
check "the render command of this Windows' width is installed" \
  cmp "$staged/$render_width/vantrel-render.exe" "$pf64/Vantrel/vantrel-render.exe"
render_runs() {
  win "$pf64/Vantrel/vantrel-render.exe" --dll 'C:\Program Files\VSTPlugins\vantrel-stereo.dll' --list-rates |
    tr -d '\r' | grep '^1/4 '
}
check "the installed render command runs the installed plug-in" render_runs

# A plug-in held by a running program (a render, a host): the installer
# names the file, exits 3 and changes nothing.
held=$win32dir\\VSTPlugins\\vantrel-stereo.dll
# (A bundle row, such as the VST 3 folder, is summed file by file.)
while IFS='|' read -r file folder _; do find "$folder/$(basename "$file")" -type f -exec sha256sum {} +; done <"$expected" >"$work/installed.sha256"
rm -f "$work/ready"
wine "$wintool" hold "$held" "$(wpath "$work")\\ready" >/dev/null 2>&1 &
holder=$!
i=0
while [ ! -e "$work/ready" ] && [ $i -lt 60 ]; do sleep 1; i=$((i + 1)); done
in_use() {
  [ -e "$work/ready" ] || { echo "the holder did not load $held"; return 1; }
  if win "$setup" /S 2>"$work/err.txt"; then echo "the install succeeded"; return 1; else rc=$?; fi
  cat "$work/err.txt"
  [ "$rc" -eq 3 ] || { echo "exit code $rc, not 3"; return 1; }
  grep -qF "The file $held is in use" "$work/err.txt"
}
check "an install over a plug-in in use names the file and stops" in_use
check "it changed no installed file" sha256sum -c --quiet "$work/installed.sha256"
check "it kept the user's files" users_files_kept
check "the install is still registered" test "$(reg_value "$key" DisplayVersion)" = "$version"
# The uninstall meanwhile (run in place, _?=, so that its exit code is
# seen): it names the file in use, removes the rest and stays registered.
uninstall_in_use() {
  printf '"C:\\Program Files\\Vantrel\\uninstall.exe" /S _?=C:\\Program Files\\Vantrel\r\n' >"$work/line.txt"
  if timeout 120 wine "$wintool" run "$(wpath "$work/line.txt")" 2>"$work/err.txt"; then
    echo "the uninstall succeeded"; return 1
  else rc=$?; fi
  tr -d '\r' <"$work/err.txt"
  [ "$rc" -eq 2 ] || { echo "exit code $rc, not 2"; return 1; }
  tr -d '\r' <"$work/err.txt" | grep -qF "$held" && grep -q "they are in use" "$work/err.txt"
}
check "an uninstall while a plug-in is in use names it" uninstall_in_use
check "it removes the files not in use" test ! -e "$pf32/VSTPlugins/vantrel-mono.dll"
check "it stays registered, for running it again" test "$(reg_value "$key" DisplayVersion)" = "$version"
kill "$holder" 2>/dev/null || true
wait "$holder" 2>/dev/null || true
check "once the program is closed, the uninstall finishes" uninstall 'C:\Program Files\Vantrel'
check "and leaves nothing of ours" no_file_installed
check "and keeps the user's files" users_files_kept
check "install again" win "$setup" /S
check "every file is where it belongs" every_file_installed

quiet=$(reg_value "$key" QuietUninstallString)
check "the registered quiet uninstall is the installed uninstaller" \
  test "$quiet" = '"C:\Program Files\Vantrel\uninstall.exe" /S'
check "silent uninstall" uninstall 'C:\Program Files\Vantrel'
check "the uninstall removes every file it installed" no_file_installed
check "the uninstall removes the render command" test ! -e "$pf64/Vantrel/vantrel-render.exe"
check "the uninstall keeps the user's own files" users_files_kept
check "the uninstall removes its folder" test ! -e "$pf64/Vantrel"
check "the uninstall removes its settings" test -z "$(reg_value "$settings" VstDir64)"

# VST 2 folders and the program folder chosen on the command line.
rm -rf "$c/vantrel-test"
check "silent install into chosen folders" win "$setup" /S '/VSTDIR64=C:\vantrel-test\vst64' \
  '/VSTDIR32=C:\vantrel-test\vst32' '/D=C:\vantrel-test\program'
if [ "$x64" = 1 ]; then
  check "the 64-bit VST 2 plug-ins are in the chosen folder" cmp "$staged/win64/vantrel-stereo.dll" \
    "$c/vantrel-test/vst64/vantrel-stereo.dll"
else
  check "32-bit Windows gets no 64-bit plug-in" test ! -e "$c/vantrel-test/vst64/vantrel-stereo.dll"
fi
check "the 32-bit VST 2 plug-ins are in the chosen folder" cmp "$staged/win32/vantrel-mono.dll" \
  "$c/vantrel-test/vst32/vantrel-mono.dll"
check "nothing goes into the default VST 2 folders" test ! -e "$pf64/VSTPlugins/vantrel-stereo.dll"
check "the plug-in in a chosen folder loads" loads 'C:\vantrel-test\vst32' win32/vantrel-mono.dll
check "uninstall from the chosen folder" uninstall 'C:\vantrel-test\program'
check "that uninstall removes the plug-ins" test -z "$(find "$c/vantrel-test/vst64" "$c/vantrel-test/vst32" -type f 2>/dev/null)"
check "and the folders the install made" test ! -e "$c/vantrel-test"

# Folders with spaces, quoted as a whole (as Wine passes an argument with
# spaces) or after the equals sign (typed into a console), and unquoted,
# which the installer refuses.
spaced=C:\\vantrel-test\\My\ Plugins
check "silent install into folders with spaces, quoted whole" win "$setup" /S "/VSTDIR64=$spaced\\VST 64" \
  "/VSTDIR32=$spaced\\VST 32" "/CLAPDIR32=$spaced\\CLAP 32" "/CLAPDIR64=$spaced\\CLAP 64" \
  "/VST3DIR32=$spaced\\VST3 32" "/VST3DIR64=$spaced\\VST3 64" '/D=C:\vantrel-test\program'
check "the 32-bit VST 3 bundle is in the folder with spaces" \
  diff -r "$staged/win32/Vantrel.vst3" "$c/vantrel-test/My Plugins/VST3 32/Vantrel.vst3"
check "the 32-bit VST 2 plug-ins are in the folder with spaces" \
  cmp "$staged/win32/vantrel-stereo.dll" "$c/vantrel-test/My Plugins/VST 32/vantrel-stereo.dll"
check "the 32-bit CLAP file is in the folder with spaces" \
  cmp "$staged/win32/vantrel.clap" "$c/vantrel-test/My Plugins/CLAP 32/vantrel.clap"
if [ "$x64" = 1 ]; then
  check "the 64-bit VST 2 plug-ins are in the folder with spaces" \
    cmp "$staged/win64/vantrel-mono.dll" "$c/vantrel-test/My Plugins/VST 64/vantrel-mono.dll"
  check "the 64-bit CLAP file is in the folder with spaces" \
    cmp "$staged/win64/vantrel.clap" "$c/vantrel-test/My Plugins/CLAP 64/vantrel.clap"
fi
check "nothing goes into the default folders" no_file_installed
check "uninstall from there" uninstall 'C:\vantrel-test\program'
check "it removes the files and the folders it made" test ! -e "$c/vantrel-test"
console() { # console <expected exit code> <parameters after the installer's name>
  want=$1; shift
  printf '"%s" %s\r\n' "$(wpath "$setup")" "$*" >"$work/line.txt"
  if timeout 120 wine "$wintool" run "$(wpath "$work/line.txt")" 2>"$work/err.txt"; then rc=0; else rc=$?; fi
  tr -d '\r' <"$work/err.txt"
  [ "$rc" -eq "$want" ] || { echo "exit code $rc, not $want"; return 1; }
}
quoted_after() {
  console 0 '/S /VSTDIR32="C:\vantrel-test\VST 32 b" /D=C:\vantrel-test\program' &&
    cmp "$staged/win32/vantrel-mono.dll" "$c/vantrel-test/VST 32 b/vantrel-mono.dll"
}
check "a folder quoted after the equals sign, typed in a console" quoted_after
check "uninstall from there" uninstall 'C:\vantrel-test\program'
check "it removes the files and the folders it made" test ! -e "$c/vantrel-test"
refused_line() { # refused_line <words of the message> <parameters>
  words=$1; shift
  console 4 "$@" || return 1
  grep -qF "$words" "$work/err.txt" && grep -q "Nothing was installed" "$work/err.txt"
}
check "an unquoted folder with spaces is refused with a message" \
  refused_line 'Unexpected "Plugins\VST" on the command line' '/S /VSTDIR32=C:\vantrel-test\My Plugins\VST /D=C:\vantrel-test\program'
check "an unknown option is refused with a message" \
  refused_line 'Unknown option "/VSTDIR=C:\vantrel-test"' '/S /VSTDIR=C:\vantrel-test'
check "a folder that is no full path is refused with a message" \
  refused_line 'must be a full path' '/S /CLAPDIR32=CLAP'
check "the refused command lines install nothing" test ! -e "$c/vantrel-test"
check "and register nothing" test -z "$(reg_value "$key" DisplayName)"

# A folder that cannot be written. Wine lets the owner of the prefix write
# to any folder that Windows would mark read-only, so the stand-in is a file
# where a folder should be: creating the 32-bit VST 2 folder fails after the
# program folder and the 64-bit one have been tried.
echo "a file, not a folder" >"$c/vantrel-blocked"
blocked() {
  if win "$setup" /S '/VSTDIR64=C:\vantrel-test\fresh64' '/VSTDIR32=C:\vantrel-blocked\VST32' \
    '/D=C:\vantrel-test\fresh-program' 2>"$work/err.txt"; then
    echo "the install succeeded"; return 1
  else
    rc=$?
  fi
  cat "$work/err.txt"
  [ "$rc" -eq 3 ] || { echo "exit code $rc, not 3"; return 1; }
  grep -q 'Cannot write to the folder C:\\vantrel-blocked\\VST32. Nothing was installed.' "$work/err.txt"
}
check "an install into an unwritable folder fails with a clear message" blocked
check "it leaves no plug-in and no folder behind" \
  test ! -e "$c/vantrel-test/fresh64" -a ! -e "$c/vantrel-test/fresh-program"
check "it registers nothing" test -z "$(reg_value "$key" DisplayName)"
check "the file in the folder's place is untouched" grep -q "a file, not a folder" "$c/vantrel-blocked"
check "no default folder got a plug-in" no_file_installed

# A file that cannot be written once copying has begun (a plug-in in use by
# a running host, say; here a folder in the way of the last 32-bit file):
# the install fails and takes back every file it had copied.
mkdir -p "$c/vantrel-test/busy/vantrel-mono.dll"
in_the_way() {
  if win "$setup" /S '/VSTDIR64=C:\vantrel-test\fresh64' '/VSTDIR32=C:\vantrel-test\busy' \
    '/D=C:\vantrel-test\fresh-program' 2>"$work/err.txt"; then
    echo "the install succeeded"; return 1
  fi
  tr -d '\r' <"$work/err.txt"
  grep -qF 'Cannot write C:\vantrel-test\busy\vantrel-mono.dll' "$work/err.txt"
}
check "an install that cannot write a file fails and names it" in_the_way
check "it takes back the files it had copied" \
  test -z "$(find "$c/vantrel-test/fresh64" "$c/vantrel-test/busy" "$c/vantrel-test/fresh-program" -type f 2>/dev/null)"
check "it registers nothing" test -z "$(reg_value "$key" DisplayName)"
check "the folder in the way is untouched" test -d "$c/vantrel-test/busy/vantrel-mono.dll"
rm -rf "$c/vantrel-test" "$c/vantrel-blocked"

# The pages, as a user clicks Next through them: their texts as the running
# installer shows them, each component's description, and the install
# they end in.
check "the installer's pages click through to the end" \
  timeout 150 wine "$wintool" walk "$(wpath "$setup")" "$(wpath "$work/pages.txt")"
tr -d '\r' <"$work/pages.txt" >"$work/pages.unix.txt" 2>/dev/null || true
pages_say() { # pages_say <text>...: each text is on some page
  for text in "$@"; do
    grep -qF -- "$text" "$work/pages.unix.txt" || { echo "no page says: $text"; cat "$work/pages.unix.txt"; return 1; }
  done
}
check "a welcome page" pages_say "This installs it as VST 2 and CLAP plug-ins" "Click Next to continue"
check "the components page has a subtitle of its own" \
  pages_say "Choose the plug-in formats and variants your hosts load"
descriptions_shown() {
  cut -d'|' -f5 "$staged/rows.txt" | sort -u | while IFS= read -r component; do
    grep -q "^$component *|" "$top/packaging/windows/components.txt" || continue
    text=$(sed -n "s/^$component *| *//p" "$top/packaging/windows/components.txt")
    pages_say "$text" || return 1
  done
}
check "each component's description shows when it is selected" descriptions_shown
check "a page for each CLAP folder of this Windows" pages_say "32-bit CLAP folder" "$win32dir\\Common Files\\CLAP"
if [ "$x64" = 1 ]; then
  check "64-bit Windows has the 64-bit folder pages" pages_say "64-bit CLAP folder" "64-bit VST 2 folder"
else
  check "32-bit Windows has no 64-bit folder page" sh -c "! grep -q '64-bit .* folder\$' '$work/pages.unix.txt'"
fi
check "a finish page that says to rescan plug-ins" pages_say "Now rescan plug-ins in your host"
check "the pages' install put every file in place" every_file_installed
check "and kept the user's files" users_files_kept
check "uninstall after it" uninstall 'C:\Program Files\Vantrel'
check "which removes every file" no_file_installed
while IFS='|' read -r _ folder _; do rm -f "$folder/users-own-plugin.dll"; done <"$expected"

finish "Windows installer"
