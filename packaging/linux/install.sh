#!/bin/sh
# Installs Vantrel from this archive for you (plug-ins in ~/.vst, ~/.clap,
# ~/.vst3, ~/.lv2, the render command in ~/.local/bin) or, with --system, for
# every user (/usr/lib/vst, /usr/lib/clap, /usr/lib/vst3, /usr/lib/lv2,
# /usr/local/bin; needs root). --uninstall removes it again.
#
# Only the files this archive lists (files.txt) are ever written or removed;
# a file of yours, also one inside a bundle folder such as vantrel.lv2, stays
# and is named. The install keeps a log of its files and of the folders it
# made (installed-files.txt in ~/.local/share/vantrel, or /usr/local/share/
# vantrel with --system): an upgrade removes the older version's files that
# this one no longer has, the uninstall removes the logged files and then
# the folders it made, once they are empty.
#
# Everything is copied into hidden staging folders beside the targets first,
# then each file is renamed into place: a folder that cannot be written stops
# the install before any file is replaced. DESTDIR, when set, is put before
# the system folders (for building a distribution package).
set -eu
here=$(cd "$(dirname "$0")" && pwd)
mode=install
scope=user
for arg in "$@"; do
  case $arg in
    --system) scope=system ;;
    --uninstall) mode=uninstall ;;
    -h | --help)
      sed -n '2,18s/^# \{0,1\}//p' "$0"
      echo "Usage: $0 [--system] [--uninstall]"
      exit 0 ;;
    *) echo "install.sh: unknown option $arg (try --help)" >&2; exit 2 ;;
  esac
done

if [ "$scope" = user ] && [ -z "${HOME:-}" ]; then
  echo "install.sh: HOME is not set" >&2
  exit 1
fi
folder_of() { # folder_of <kind>: where files of that kind go
  case $scope:$1 in
    user:bin) echo "$HOME/.local/bin" ;;
    user:*) echo "$HOME/.$1" ;;
    system:bin) echo "${DESTDIR:-}/usr/local/bin" ;;
    system:*) echo "${DESTDIR:-}/usr/lib/$1" ;;
  esac
}
if [ "$scope" = system ]; then
  logdir=${DESTDIR:-}/usr/local/share/vantrel
else
  logdir=${XDG_DATA_HOME:-$HOME/.local/share}/vantrel
fi
log=$logdir/installed-files.txt
list=$here/files.txt
kinds=$(cut -d' ' -f1 "$list" | awk '!seen[$0]++')

exec 3>&1
say() { echo "$*" >&3; }
ours() { # ours: the full path of each file of the list
  while read -r kind rel; do echo "$(folder_of "$kind")/$rel"; done <"$list"
}
# The bundle folders of the list ("lv2 vantrel.lv2/manifest.ttl" names the
# bundle vantrel.lv2): always ours, removed once empty.
bundles() {
  while read -r kind rel; do
    case $rel in */*) echo "$(folder_of "$kind")/${rel%%/*}" ;; esac
  done <"$list" | awk '!seen[$0]++'
}
# Names the files in our bundle folders that are not ours; they stay.
note_foreign() {
  ours >"$1"
  bundles | while IFS= read -r b; do
    [ -d "$b" ] || continue
    find "$b" ! -type d ! -path '*/.vantrel-install.*' | while IFS= read -r f; do
      grep -qxF "$f" "$1" || say "note: kept $f: it is not one of Vantrel's files, so $b stays"
    done
  done
  rm -f "$1"
}
# Removes each folder named on the input that is empty, deepest first.
remove_empty_folders() {
  awk 'NF { print length($0) " " $0 }' | sort -rn | cut -d' ' -f2- | awk '!seen[$0]++' |
    while IFS= read -r d; do
      if [ -d "$d" ] && rmdir "$d" 2>/dev/null; then say "removed the empty folder $d"; fi
    done
}

if [ "$mode" = uninstall ]; then
  # The log says what was installed; an install by an older install.sh left
  # none, and then the archive's own list does.
  outcome=$(
    if [ -f "$log" ]; then sed -n 's/^file //p' "$log"; else ours; fi |
      while IFS= read -r f; do
        [ -f "$f" ] || [ -L "$f" ] || continue
        if rm -f "$f" 2>/dev/null && [ ! -e "$f" ]; then
          say "removed $f"
          echo removed
        else
          echo "install.sh: cannot remove $f" >&2
          echo failed
        fi
      done)
  removed=$(echo "$outcome" | grep -c '^removed$' || true)
  if echo "$outcome" | grep -q '^failed$'; then
    echo "install.sh: the files above stay, and so does the list of what is installed." >&2
    [ "$scope" != system ] || echo "A system-wide uninstall needs root: sudo $0 --system --uninstall" >&2
    exit 1
  fi
  if [ "$removed" -eq 0 ]; then
    folders=$(for k in $kinds; do printf ' %s' "$(folder_of "$k")"; done)
    say "install.sh: nothing to remove: no file of Vantrel's is installed in$folders"
  fi
  note_foreign "${TMPDIR:-/tmp}/vantrel-ours.$$"
  dirs=""
  [ ! -f "$log" ] || dirs=$(sed -n 's/^dir //p' "$log")
  rm -f "$log"
  { [ -z "$dirs" ] || echo "$dirs"; bundles; } | remove_empty_folders
  [ "$removed" -eq 0 ] || say "Vantrel is uninstalled."
  exit 0
fi

# Folders this run creates, one a line, so that a failed install takes them
# back and a finished one logs them.
made=""
make_folder() { # make_folder <folder>: it and its missing parents
  d=$1 missing=""
  while [ ! -d "$d" ]; do
    if [ -e "$d" ] || [ -L "$d" ]; then return 1; fi
    missing="$d
$missing"
    d=$(dirname "$d")
  done
  made="$made$missing"
  printf '%s' "$missing" | while IFS= read -r m; do mkdir "$m" 2>/dev/null || exit 1; done
}
staged=""
newlog=$logdir/.installed-files.$$
cleanup() {
  for kind in $staged; do rm -rf "$(folder_of "$kind")/.vantrel-install.$$"; done
  rm -f "$newlog"
  printf '%s' "$made" | remove_empty_folders >/dev/null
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

# Staging: one hidden folder per target folder, and the new log, before
# anything moves.
for kind in $kinds; do
  dir=$(folder_of "$kind")
  make_folder "$dir" || refuse "$dir"
  stage=$dir/.vantrel-install.$$
  mkdir "$stage" 2>/dev/null || refuse "$dir"
  staged="$staged $kind"
  while read -r k rel; do
    [ "$k" = "$kind" ] || continue
    mkdir -p "$stage/$(dirname "$rel")" 2>/dev/null && cp "$here/$kind/$rel" "$stage/$rel" 2>/dev/null ||
      refuse "$dir"
  done <"$list"
done
make_folder "$logdir" || refuse "$logdir"
: 2>/dev/null >"$newlog" || refuse "$logdir"
# A folder of the user's where one of our files goes is never replaced.
while read -r kind rel; do
  target=$(folder_of "$kind")/$rel
  if [ -d "$target" ] && [ ! -L "$target" ]; then
    cleanup
    echo "install.sh: $target is a folder, not a file of Vantrel's: nothing was installed." >&2
    echo "Move it away and run install.sh again." >&2
    exit 1
  fi
done <"$list"

# A move that fails or is interrupted leaves some files of this version and
# some of the older one: the log then lists both, so that an uninstall or
# the next install still finds every file.
unfinished() { # unfinished <what happened>
  { [ ! -f "$log" ] || cat "$log"; cat "$newlog"; printf '%s' "$made" | sed 's/^/dir /'; } |
    awk 'NF && !seen[$0]++' >"$newlog.all" && mv -f "$newlog.all" "$log"
  rm -f "$newlog"
  for kind in $staged; do rm -rf "$(folder_of "$kind")/.vantrel-install.$$"; done
  echo "install.sh: $1 while moving the files into place: some are this version's, some the older one's. Run install.sh again." >&2
}
trap 'unfinished interrupted; exit 130' INT TERM

# Everything is staged: each file moves over its older version in one
# rename. A file of the user's beside it (also inside a bundle folder) is
# never touched.
while read -r kind rel; do
  dir=$(folder_of "$kind")
  target=$dir/$rel
  make_folder "$(dirname "$target")" || { unfinished "cannot make $(dirname "$target")"; exit 1; }
  if [ -e "$target" ]; then verb=replaced; else verb=installed; fi
  mv -f "$dir/.vantrel-install.$$/$rel" "$target" 2>/dev/null || { unfinished "cannot write $target"; exit 1; }
  echo "file $target" >>"$newlog"
  say "$verb $target"
done <"$list"
for kind in $staged; do rm -rf "$(folder_of "$kind")/.vantrel-install.$$"; done
staged=""

# The older version's files that this one does not have go; the folders it
# made stay logged as made.
if [ -f "$log" ]; then
  sed -n 's/^file //p' "$log" | while IFS= read -r f; do
    grep -qxF "file $f" "$newlog" && continue
    if [ -f "$f" ] || [ -L "$f" ]; then rm -f "$f" && say "removed $f (not in this version)"; fi
  done
  sed -n 's/^dir //p' "$log" | while IFS= read -r d; do
    if [ -d "$d" ]; then echo "dir $d"; fi
  done >>"$newlog"
fi
printf '%s' "$made" | while IFS= read -r d; do echo "dir $d"; done >>"$newlog"
made=""
mv -f "$newlog" "$log"
trap - INT TERM
note_foreign "$logdir/.ours.$$"
say "Vantrel is installed; rescan plug-ins in your host."
case $kinds in
  *bin*)
    bin=$(folder_of bin)
    case ":$PATH:" in
      *":$bin:"*) ;;
      *) say "note: $bin is not on your PATH; run the render command as $bin/vantrel-render, or add the folder to PATH." ;;
    esac ;;
esac
