#!/bin/sh
# Installs the Vantrel plug-ins of this archive for you (~/.vst, ~/.clap,
# ~/.vst3, ~/.lv2) or, with --system, for every user (/usr/lib/vst,
# /usr/lib/clap, /usr/lib/vst3, /usr/lib/lv2; needs root). --uninstall removes exactly the files this
# archive lists (files.txt) from those folders; your own files stay.
#
# An install copies everything into hidden staging folders beside the
# targets first, then moves each file into place: a folder that cannot be
# written stops it before any plug-in is replaced, and an older version's
# files are replaced whole. DESTDIR, when set, is put before the system
# folders (for building a distribution package).
set -eu
here=$(cd "$(dirname "$0")" && pwd)
mode=install
scope=user
for arg in "$@"; do
  case $arg in
    --system) scope=system ;;
    --uninstall) mode=uninstall ;;
    -h | --help)
      sed -n '2,11s/^# \{0,1\}//p' "$0"
      echo "Usage: $0 [--system] [--uninstall]"
      exit 0 ;;
    *) echo "install.sh: unknown option $arg (try --help)" >&2; exit 2 ;;
  esac
done

folder_of() {
  if [ "$scope" = system ]; then
    echo "${DESTDIR:-}/usr/lib/$1"
  else
    echo "$HOME/.$1"
  fi
}

if [ "$scope" = user ] && [ -z "${HOME:-}" ]; then
  echo "install.sh: HOME is not set" >&2
  exit 1
fi
kinds=$(cut -d' ' -f1 "$here/files.txt" | awk '!seen[$0]++')

if [ "$mode" = uninstall ]; then
  while read -r kind name; do
    target=$(folder_of "$kind")/$name
    if [ -e "$target" ] || [ -L "$target" ]; then
      rm -rf "$target"
      echo "removed $target"
    fi
  done <"$here/files.txt"
  exit 0
fi

# Staging: one hidden folder per target folder, made before anything moves.
staged=""
made=""
cleanup() {
  for kind in $staged; do rm -rf "$(folder_of "$kind")/.vantrel-install.$$"; done
  # Folders this run created stay only if the install finished.
  for kind in $made; do rmdir "$(folder_of "$kind")" 2>/dev/null || true; done
}
trap 'cleanup; exit 1' INT TERM
refuse() {
  cleanup
  echo "install.sh: cannot write to $1: nothing was installed." >&2
  if [ "$scope" = system ]; then
    echo "A system-wide install needs root: sudo $0 --system" >&2
  else
    echo "Make that folder yours (or remove what is in its place) and run install.sh again." >&2
  fi
  exit 1
}
for kind in $kinds; do
  dir=$(folder_of "$kind")
  if [ ! -d "$dir" ]; then
    mkdir -p "$dir" 2>/dev/null || refuse "$dir"
    made="$made $kind"
  fi
  stage=$dir/.vantrel-install.$$
  mkdir "$stage" 2>/dev/null || refuse "$dir"
  staged="$staged $kind"
  while read -r k name; do
    [ "$k" = "$kind" ] || continue
    cp -R "$here/$kind/$name" "$stage/" 2>/dev/null || refuse "$dir"
  done <"$here/files.txt"
done

# Everything is staged: each file moves over its older version in one
# rename; a bundle folder replaces the old one as a whole.
for kind in $kinds; do
  dir=$(folder_of "$kind")
  stage=$dir/.vantrel-install.$$
  while read -r k name; do
    [ "$k" = "$kind" ] || continue
    if [ -d "$stage/$name" ] && [ -e "$dir/$name" ]; then
      rm -rf "$dir/$name"
    fi
    mv -f "$stage/$name" "$dir/$name"
    echo "installed $dir/$name"
  done <"$here/files.txt"
  rmdir "$stage"
done
echo "Vantrel is installed; rescan plug-ins in your host."
