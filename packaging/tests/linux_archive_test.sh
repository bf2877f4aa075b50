#!/bin/sh
# The Linux archive as a user meets it: unpacked, install.sh run into a fresh
# home folder, each installed plug-in loaded (the VST 2 shared objects by the
# dlopen smoke host, CLAP by the CLAP host's factory test, the VST 3 bundle
# by our VST 3 host's factory test, LV2 by lv2info)
# and the render command run, an install over an older version, upgrades
# with a file of the user's inside the bundle folder, the uninstall (which
# takes the folders it made), the system-wide install into DESTDIR, folders
# that cannot be written, and README.txt against what each library needs.
# The user's own files are checked by their SHA-256 sums.
#
# linux_archive_test.sh <vantrel-...-linux-x86_64.tar.gz> [native build tree]
set -eu
archive=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
native=$(cd "${2:-$(dirname "$0")/../../build/native}" && pwd)
. "$(dirname "$0")/checks.sh"

tar -C "$work" -xzf "$archive"
pkg=$(ls -d "$work"/vantrel-*-linux-x86_64)
files=$pkg/files.txt
check "the archive lists its plug-ins" test -s "$files"
check "the archive has the VST 2 shared objects" grep -qx "vst vantrel-stereo.so" "$files"
check "the archive has the render command" grep -qx "bin vantrel-render" "$files"
check "the archive lists the bundle's files one by one" grep -qx "lv2 vantrel.lv2/manifest.ttl" "$files"

# Each library's needs beyond glibc are named on its README.txt line (the
# bundles' data files need nothing).
readme_names_needs() {
  grep -v '^bin \|\.ttl$\|\.json$' "$files" | while read -r kind rel; do
    line=$(grep -F "$kind/$rel" "$pkg/README.txt") || { echo "README.txt does not name $kind/$rel"; return 1; }
    for lib in $(readelf -d "$pkg/$kind/$rel" | sed -n 's/.*Shared library: \[\(lib[^.]*\)\..*/\1/p'); do
      case $lib in libc | libm | libdl | libpthread | librt | ld-linux-x86-64) continue ;; esac
      echo "$line" | grep -qw -- "$lib" || { echo "README.txt: $kind/$rel needs $lib, its line says: $line"; return 1; }
    done
  done
  grep -F "bin/vantrel-render" "$pkg/README.txt" | grep -qw libsndfile ||
    { echo "README.txt does not say that the render command needs libsndfile"; return 1; }
}
check "README.txt names what each library needs" readme_names_needs

installed_everywhere() { # installed_everywhere <function giving a kind's folder>
  while read -r kind rel; do
    cmp "$pkg/$kind/$rel" "$($1 "$kind")/$rel" || return 1
  done <"$files"
}
nothing_left() { # nothing_left <function giving a kind's folder>: no file of ours, no staging folder
  while read -r kind rel; do
    d=$($1 "$kind")
    [ ! -e "$d/$rel" ] || { echo "$d/$rel is still there"; return 1; }
    ls -a "$d" 2>/dev/null | grep -q '^\.vantrel-install' && { echo "staging left in $d"; return 1; }
  done <"$files"
  return 0
}
# The user's own files: their sums before, compared after.
hashes() { # hashes <file with the sums> <files...>
  out=$1; shift
  sha256sum "$@" >"$out"
}
unchanged() { sha256sum -c --quiet "$1"; }
load() { # load <folder by kind: a function of the kind>
  cut -d/ -f1 "$files" | awk '!seen[$0]++' | while read -r kind name; do
    path=$($1 "$kind")/$name
    case $kind in
      vst)
        variant=${name#vantrel-}; variant=${variant%.so}
        VANTREL_SO=$path VANTREL_SO_KIND=$variant "$native/tests/linux/so_smoke_test" ;;
      clap)
        VANTREL_CLAP_FILE=$path "$native/tests/clap/clap_factory_test" ;;
      vst3)
        VANTREL_VST3_MODULE=$path/Contents/x86_64-linux/Vantrel.so "$native/tests/vst3/vst3_module_tests" \
          --gtest_filter='Vst3Factory.*' ;;
      lv2)
        uris=$(LV2_PATH=$($1 lv2) lv2ls | grep -i vantrel)
        [ -n "$uris" ] || { echo "lv2ls lists no Vantrel plug-in in $path"; return 1; }
        for uri in $uris; do LV2_PATH=$($1 lv2) lv2info "$uri" >/dev/null || return 1; done ;;
      bin)
        "$path" --dll "$($1 vst)/vantrel-stereo.so" --list-rates | grep -q '^1/4 ' ;;
      *) echo "no way to load a $kind plug-in"; return 1 ;;
    esac || { echo "$path did not load"; return 1; }
  done
}

# A fresh home with a plug-in of the user's own and an older version's files.
home=$work/home
mkdir -p "$home/.vst"
echo "the user's own plug-in" >"$home/.vst/someone-else.so"
echo "an older version" >"$home/.vst/vantrel-stereo.so"
hashes "$work/own.sha256" "$home/.vst/someone-else.so"
user_folder() { case $1 in bin) echo "$home/.local/bin" ;; *) echo "$home/.$1" ;; esac; }
check "install for the user" env HOME="$home" "$pkg/install.sh"
check "every file is in the user's folders" installed_everywhere user_folder
check "the older version's file is replaced" cmp "$pkg/vst/vantrel-stereo.so" "$home/.vst/vantrel-stereo.so"
check "the user's own file stays" unchanged "$work/own.sha256"
check "each installed plug-in loads, the render command runs" load user_folder
# A file of the user's inside the bundle folder survives an upgrade and is named.
echo "my own preset" >"$home/.lv2/vantrel.lv2/my-preset.ttl"
hashes "$work/own.sha256" "$home/.vst/someone-else.so" "$home/.lv2/vantrel.lv2/my-preset.ttl"
upgrade_keeps_it() {
  HOME="$home" "$pkg/install.sh" >"$work/upgrade.txt" 2>&1 || { cat "$work/upgrade.txt"; return 1; }
  cat "$work/upgrade.txt"
  grep -q "kept $home/.lv2/vantrel.lv2/my-preset.ttl" "$work/upgrade.txt"
}
check "installing again: the user's file in vantrel.lv2 is kept and named" upgrade_keeps_it
check "the user's files are unchanged after the upgrade" unchanged "$work/own.sha256"
check "every file is in place after the upgrade" installed_everywhere user_folder
# A newer archive without one of this version's files: the upgrade takes it.
cp -R "$pkg" "$work/newer"
grep -v '^vst vantrel-mono.so$' "$files" >"$work/newer/files.txt"
check "an upgrade that drops a file" env HOME="$home" "$work/newer/install.sh"
check "the dropped file is gone" test ! -e "$home/.vst/vantrel-mono.so"
check "the user's files are unchanged after that upgrade" unchanged "$work/own.sha256"
check "back to this version" env HOME="$home" "$pkg/install.sh"
uninstall_names_it() {
  HOME="$home" "$pkg/install.sh" --uninstall >"$work/uninstall.txt" 2>&1 || { cat "$work/uninstall.txt"; return 1; }
  cat "$work/uninstall.txt"
  grep -q "kept $home/.lv2/vantrel.lv2/my-preset.ttl" "$work/uninstall.txt"
}
check "uninstall names the user's file it keeps" uninstall_names_it
check "the uninstall leaves none of ours" nothing_left user_folder
check "the uninstall leaves the user's files" unchanged "$work/own.sha256"
check "the folders that were there before stay" test -d "$home/.vst" -a -d "$home/.lv2/vantrel.lv2"
folders_gone() {
  for d in "$home/.clap" "$home/.local" "$home/.vst/.vantrel-install"*; do
    [ ! -e "$d" ] || { echo "$d is still there"; ls -laR "$d"; return 1; }
  done
}
check "the folders the install made are gone" folders_gone
nothing_to_remove() { # nothing_to_remove <home>
  HOME=$1 "$pkg/install.sh" --uninstall >"$work/nothing.txt" 2>&1 || { cat "$work/nothing.txt"; return 1; }
  cat "$work/nothing.txt"
  grep -q "nothing to remove" "$work/nothing.txt"
}
check "uninstalling again says there is nothing to remove" nothing_to_remove "$home"
check "and leaves the user's files" unchanged "$work/own.sha256"
mkdir -p "$work/empty-home"
check "uninstall in a home without Vantrel: nothing to remove" nothing_to_remove "$work/empty-home"
check "and creates nothing there" test -z "$(ls -A "$work/empty-home")"

# In a fresh home every folder is the install's, and the uninstall leaves
# the home as it was.
fresh=$work/fresh
mkdir -p "$fresh"
check "install into a fresh home" env HOME="$fresh" "$pkg/install.sh"
check "uninstall from it" env HOME="$fresh" "$pkg/install.sh" --uninstall
check "the fresh home is empty again" test -z "$(ls -A "$fresh")"

# An install by the older install.sh (no log, the bundle copied whole) with
# a file of the user's inside the bundle: the upgrade keeps the file.
old=$work/old-home
mkdir -p "$old/.lv2" "$old/.vst"
cp -R "$pkg/lv2/vantrel.lv2" "$old/.lv2/"
cp "$pkg/vst/vantrel-stereo.so" "$old/.vst/"
echo "my notes" >"$old/.lv2/vantrel.lv2/notes.txt"
hashes "$work/old.sha256" "$old/.lv2/vantrel.lv2/notes.txt"
check "upgrade over an install of the older install.sh" env HOME="$old" "$pkg/install.sh"
check "the user's file in the bundle is unchanged" unchanged "$work/old.sha256"
check "uninstall after it" env HOME="$old" "$pkg/install.sh" --uninstall
check "the user's file in the bundle survives the uninstall" unchanged "$work/old.sha256"
check "nothing of ours is left" env HOME="$old" sh -c 'test ! -e "$HOME/.vst/vantrel-stereo.so" -a ! -e "$HOME/.lv2/vantrel.lv2/vantrel_lv2.so"'

# Failures while installing over an install of this version: a full disk
# while staging (ulimit -f), an interrupt while staging, and an interrupt
# or a failing rename while moving files into place (cp and mv stand-ins
# that signal or fail on their third call). Staging failures change no
# file; a broken move leaves a log from which the next install and the
# uninstall still find every file.
broken=$work/broken
fake=$work/fakebin
mkdir -p "$fake"
for tool in cp mv; do
  real=$(command -v "$tool")
  cat >"$fake/$tool" <<FAKE
#!/bin/sh
n=\$((\$(cat "\$FAKE_COUNT.$tool" 2>/dev/null || echo 0) + 1))
echo \$n >"\$FAKE_COUNT.$tool"
if [ "\$FAKE_TOOL" = $tool ] && [ "\$n" -eq 3 ]; then
  [ "\$FAKE_DO" = fail ] || kill -TERM \$PPID
  exit 1
fi
exec $real "\$@"
FAKE
  chmod 755 "$fake/$tool"
done
tree_sums() { (cd "$broken" && find . | LC_ALL=C sort && find . -type f -exec sha256sum {} + | LC_ALL=C sort); }
fresh_install() {
  rm -rf "$broken"
  mkdir -p "$broken"
  HOME=$broken "$pkg/install.sh" >/dev/null
  echo "my own preset" >"$broken/.lv2/vantrel.lv2/my-preset.ttl"
  tree_sums >"$work/broken.before"
}
staging_fails() { # staging_fails <command before install.sh...>: fails, says so, changes nothing
  fresh_install
  rm -f "$work/count".*
  if env HOME="$broken" FAKE_COUNT="$work/count" "$@" "$pkg/install.sh" >"$work/broken.txt" 2>&1; then
    cat "$work/broken.txt"; echo "the install succeeded"; return 1
  fi
  cat "$work/broken.txt"
  tree_sums | diff "$work/broken.before" - || { echo "the failed install changed files"; return 1; }
}
check "a full disk while staging: fails, every file as before" \
  staging_fails sh -c 'ulimit -f 40; exec "$@"' limited
check "the full disk is named" grep -q "cannot write to $broken/.vst: nothing was installed" "$work/broken.txt"
check "an interrupt while staging: every file as before" \
  staging_fails env PATH="$fake:$PATH" FAKE_TOOL=cp FAKE_DO=term
move_breaks() { # move_breaks <term or fail> <exit code> <message>
  fresh_install
  rm -f "$work/count".*
  env HOME="$broken" FAKE_COUNT="$work/count" PATH="$fake:$PATH" FAKE_TOOL=mv FAKE_DO=$1 \
    "$pkg/install.sh" >"$work/broken.txt" 2>&1 && { echo "the install succeeded"; return 1; }
  rc=$?
  cat "$work/broken.txt"
  [ "$rc" -eq "$2" ] || { echo "exit code $rc, not $2"; return 1; }
  grep -q "$3 while moving the files into place" "$work/broken.txt" || return 1
  ls -a "$broken"/.* "$broken"/.lv2/* 2>/dev/null | grep -q vantrel-install && { echo "staging left behind"; return 1; }
  grep -qx "my own preset" "$broken/.lv2/vantrel.lv2/my-preset.ttl" || return 1
  # The next install completes it; the uninstall then finds every file.
  HOME=$broken "$pkg/install.sh" >/dev/null || return 1
  broken_folder() { case $1 in bin) echo "$broken/.local/bin" ;; *) echo "$broken/.$1" ;; esac; }
  installed_everywhere broken_folder || return 1
  HOME=$broken "$pkg/install.sh" --uninstall >/dev/null || return 1
  nothing_left broken_folder || return 1
  grep -qx "my own preset" "$broken/.lv2/vantrel.lv2/my-preset.ttl"
}
check "an interrupt while moving: exit 130, the next install and uninstall complete" \
  move_breaks term 130 interrupted
check "a failing rename while moving: named, the next install and uninstall complete" \
  move_breaks fail 1 "cannot write $broken/.clap/vantrel.clap"
# A folder of the user's where one of our files goes is never replaced.
fresh_install
rm "$broken/.vst/vantrel-mono.so"
mkdir "$broken/.vst/vantrel-mono.so"
echo "kept" >"$broken/.vst/vantrel-mono.so/inside.txt"
tree_sums >"$work/broken.before"
folder_in_the_way() {
  if HOME=$broken "$pkg/install.sh" >"$work/broken.txt" 2>&1; then echo "the install succeeded"; return 1; fi
  cat "$work/broken.txt"
  grep -q "vantrel-mono.so is a folder" "$work/broken.txt" && tree_sums | diff "$work/broken.before" -
}
check "a folder where a plug-in goes: refused, every file as before" folder_in_the_way

# System-wide, into a staging root (as a distribution package would).
root=$work/root
system_folder() { case $1 in bin) echo "$root/usr/local/bin" ;; *) echo "$root/usr/lib/$1" ;; esac; }
check "install --system into DESTDIR" env DESTDIR="$root" HOME=/nonexistent "$pkg/install.sh" --system
check "every file is in the system folders" installed_everywhere system_folder
check "each system-wide plug-in loads, the render command runs" load system_folder
check "uninstall --system" env DESTDIR="$root" "$pkg/install.sh" --system --uninstall
check "the system uninstall leaves none of ours" nothing_left system_folder
check "the system uninstall removes the folders it made" test ! -e "$root"

# Folders that cannot be written: the install refuses, says which folder,
# and leaves nothing behind (no plug-in, no staging folder, no new folder).
refused() { # refused <home> <folder named in the message> [command that runs install.sh as a user]
  home=$1 folder=$2
  shift 2
  if HOME=$home "$@" "$pkg/install.sh" >"$work/refused.txt" 2>&1; then
    echo "the install succeeded"; return 1
  fi
  cat "$work/refused.txt"
  grep -q "cannot write to $folder: nothing was installed" "$work/refused.txt" || return 1
  refused_home=$home
  nothing_left refused_folder
}
refused_folder() { case $1 in bin) echo "$refused_home/.local/bin" ;; *) echo "$refused_home/.$1" ;; esac; }
blocked=$work/blocked
mkdir -p "$blocked"
echo "not a folder" >"$blocked/.vst"
hashes "$work/blocked.sha256" "$blocked/.vst"
check "a file where ~/.vst should be: refused, nothing installed" refused "$blocked" "$blocked/.vst"
check "the file in its place is untouched" unchanged "$work/blocked.sha256"
check "and no folder was made" test -z "$(ls -A "$blocked" | grep -vx .vst)"
# Read-only folders need a user that permissions stop: this one, or the
# unprivileged "nobody" when the tests run as root.
as_user=""
if [ "$(id -u)" -eq 0 ] && command -v setpriv >/dev/null; then
  as_user="setpriv --reuid=65534 --regid=65534 --clear-groups"
  chmod 755 "$work"
fi
if [ "$(id -u)" -ne 0 ] || [ -n "$as_user" ]; then
  # The last kind's folder is read-only: the ones before it have their
  # staging folders by then, and those must go too.
  last=$(cut -d' ' -f1 "$files" | grep -v bin | tail -n 1)
  locked=$work/locked
  for kind in $(cut -d' ' -f1 "$files" | awk '!seen[$0]++'); do mkdir -p "$(refused_home=$locked; refused_folder "$kind")"; done
  bare=$work/bare
  mkdir -p "$bare"
  [ -z "$as_user" ] || chown -R 65534:65534 "$locked" "$bare"
  chmod a-w "$locked/.$last" "$bare"
  check "a read-only ~/.$last: refused, nothing installed" refused "$locked" "$locked/.$last" $as_user
  check "a read-only home without plug-in folders: refused" refused "$bare" "$bare/.vst" $as_user
  system_refused() {
    if DESTDIR="" $as_user "$pkg/install.sh" --system >"$work/system.txt" 2>&1; then
      echo "the install succeeded"; return 1
    fi
    cat "$work/system.txt"
    grep -q "cannot write to /usr/lib/vst: nothing was installed" "$work/system.txt" &&
      grep -q "needs root" "$work/system.txt"
  }
  check "install --system without root: refused" system_refused
  # An uninstall that cannot remove the files says so and keeps its log.
  sysroot=$work/sysroot
  DESTDIR=$sysroot "$pkg/install.sh" --system >/dev/null
  sysroot_folder() { case $1 in bin) echo "$sysroot/usr/local/bin" ;; *) echo "$sysroot/usr/lib/$1" ;; esac; }
  [ -n "$as_user" ] || for kind in $(cut -d' ' -f1 "$files" | sort -u); do chmod a-w "$(sysroot_folder "$kind")"; done
  chmod -R a-w "$sysroot/usr/lib/lv2/vantrel.lv2"
  uninstall_refused() {
    if DESTDIR=$sysroot $as_user "$pkg/install.sh" --system --uninstall >"$work/system.txt" 2>&1; then
      cat "$work/system.txt"; echo "the uninstall succeeded"; return 1
    fi
    cat "$work/system.txt"
    grep -q "cannot remove $sysroot/usr/lib/lv2/vantrel.lv2/manifest.ttl" "$work/system.txt" &&
      grep -q "needs root" "$work/system.txt" && ! grep -q "nothing to remove" "$work/system.txt"
  }
  check "uninstall --system that cannot remove the files: named, refused" uninstall_refused
  check "it keeps the list of what is installed" test -s "$sysroot/usr/local/share/vantrel/installed-files.txt"
  chmod -R u+w "$sysroot"
  check "the uninstall then removes everything" env DESTDIR="$sysroot" "$pkg/install.sh" --system --uninstall
  check "and the folders it made" test ! -e "$sysroot"
else
  echo "skip  read-only folders (running as root without setpriv)"
fi

finish "Linux archive"
