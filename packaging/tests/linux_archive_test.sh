#!/bin/sh
# The Linux archive as a user meets it: unpacked, install.sh run into a fresh
# home folder, each installed plug-in loaded (the VST 2 shared objects by the
# dlopen smoke host, CLAP by the CLAP host's factory test, the VST 3 bundle
# by our VST 3 host's factory test, LV2 by lv2info),
# an install over an older version, the uninstall, the system-wide install
# into DESTDIR, and folders that cannot be written.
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

installed_everywhere() { # installed_everywhere <root of ~ or /usr/lib>
  while read -r kind name; do
    case $1 in */lib) dir=$1/$kind ;; *) dir=$1/.$kind ;; esac
    diff -r "$pkg/$kind/$name" "$dir/$name" || return 1
  done <"$files"
}
nothing_left() { # nothing_left <folder>: no file of ours, no staging folder
  while read -r kind name; do
    for d in "$1/.$kind" "$1/lib/$kind"; do
      [ ! -e "$d/$name" ] || { echo "$d/$name is still there"; return 1; }
      ls -a "$d" 2>/dev/null | grep -q '^\.vantrel-install' && { echo "staging left in $d"; return 1; }
    done
  done <"$files"
  return 0
}
load() { # load <folder by kind: a function of the kind>
  while read -r kind name; do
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
      *) echo "no way to load a $kind plug-in"; return 1 ;;
    esac || { echo "$path did not load"; return 1; }
  done <"$files"
}

# A fresh home with a plug-in of the user's own and an older version's files.
home=$work/home
mkdir -p "$home/.vst"
echo "the user's own plug-in" >"$home/.vst/someone-else.so"
echo "an older version" >"$home/.vst/vantrel-stereo.so"
user_folder() { echo "$home/.$1"; }
check "install for the user" env HOME="$home" "$pkg/install.sh"
check "every file is in the user's folders" installed_everywhere "$home"
check "the older version's file is replaced" cmp "$pkg/vst/vantrel-stereo.so" "$home/.vst/vantrel-stereo.so"
check "the user's own file stays" grep -q "user's own" "$home/.vst/someone-else.so"
check "each installed plug-in loads" load user_folder
check "installing again over itself" env HOME="$home" "$pkg/install.sh"
check "uninstall" env HOME="$home" "$pkg/install.sh" --uninstall
check "the uninstall leaves none of ours" nothing_left "$home"
check "the uninstall leaves the user's own file" grep -q "user's own" "$home/.vst/someone-else.so"

# System-wide, into a staging root (as a distribution package would).
root=$work/root
system_folder() { echo "$root/usr/lib/$1"; }
check "install --system into DESTDIR" env DESTDIR="$root" HOME=/nonexistent "$pkg/install.sh" --system
check "every file is in the system folders" installed_everywhere "$root/usr/lib"
check "each system-wide plug-in loads" load system_folder
check "uninstall --system" env DESTDIR="$root" "$pkg/install.sh" --system --uninstall
check "the system uninstall leaves none of ours" nothing_left "$root/usr"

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
  nothing_left "$home"
}
blocked=$work/blocked
mkdir -p "$blocked"
echo "not a folder" >"$blocked/.vst"
check "a file where ~/.vst should be: refused, nothing installed" refused "$blocked" "$blocked/.vst"
check "the file in its place is untouched" grep -q "not a folder" "$blocked/.vst"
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
  last=$(cut -d' ' -f1 "$files" | tail -n 1)
  locked=$work/locked
  for kind in $(cut -d' ' -f1 "$files"); do mkdir -p "$locked/.$kind"; done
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
else
  echo "skip  read-only folders (running as root without setpriv)"
fi

finish "Linux archive"
