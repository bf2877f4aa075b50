#!/bin/sh
# Builds what is missing and writes the release packages to dist/: the
# Windows installer vantrel-<version>-windows-setup.exe (NSIS) and the Linux
# archive vantrel-<version>-linux-x86_64.tar.gz, each with a .sha256 beside
# it. What goes in is the table packaging/formats.txt; the version is the
# one of project(Vantrel VERSION ...), read from the build, and CHANGELOG.md
# must have an entry for it.
set -eu
cd "$(dirname "$0")/.."
root=$(pwd)
JOBS=${JOBS:-$(nproc)}
export JOBS

fail() { echo "package: $*" >&2; exit 1; }
note() { echo "package: $*" >&2; }

command -v makensis >/dev/null || fail "makensis is missing (scripts/deps.sh installs nsis)"
scripts/build.sh native win32 win64

version=""
for b in native win32 win64; do
  v=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "build/$b/CMakeCache.txt")
  [ -n "$v" ] || fail "build/$b has no project version"
  [ -z "$version" ] || [ "$v" = "$version" ] || fail "build/$b is version $v, not $version"
  version=$v
done
grep -Eq "^## \[?$(echo "$version" | sed 's/\./\\./g')\]?( |$)" CHANGELOG.md ||
  fail "CHANGELOG.md has no entry '## $version' for this version"

stage=build/package
rm -rf "$stage" dist/vantrel-"$version"-*
mkdir -p "$stage" dist

# The shipped copies carry no debug information (a third of the size or
# less); the build's own files keep it.
strip_debug() { # strip_debug <platform> <file or bundle folder>
  case $1 in
    win32) tool=i686-w64-mingw32-strip ;;
    win64) tool=x86_64-w64-mingw32-strip ;;
    *) tool=strip ;;
  esac
  find "$2" -type f \( -name '*.dll' -o -name '*.so' -o -name '*.clap' -o -name '*.vst3' -o -name '*.exe' -o -name vantrel-render \) \
    -exec "$tool" --strip-debug {} +
}

# The table's rows whose output exists, copied to $stage/<platform>/, as
# "format|platform|staged path (full)|folder|component"; a missing output fails the
# package when its CMake target exists in that build.
rows=$stage/rows.txt
: >"$rows"
grep -v '^[[:space:]]*#' packaging/formats.txt | grep -v '^[[:space:]]*$' |
  sed 's/[[:space:]]*|[[:space:]]*/|/g; s/^[[:space:]]*//; s/[[:space:]]*$//' >"$stage/table.txt"
while IFS='|' read -r format platform built folder component target; do
  path=build/$platform/$built
  if [ -e "$path" ]; then
    mkdir -p "$stage/$platform"
    cp -R "$path" "$stage/$platform/"
    strip_debug "$platform" "$stage/$platform/$(basename "$path")"
    echo "$format|$platform|$root/$stage/$platform/$(basename "$path")|$folder|$component" >>"$rows"
  elif cmake --build "build/$platform" --target help | grep -Eq "^\.\.\. $target( |$)"; then
    fail "$path is missing, but build/$platform has the target $target that makes it"
  else
    note "no $format in build/$platform yet (no target $target): $built skipped"
  fi
done <"$stage/table.txt"

# --- Windows: the installer, its sections from the table's Windows rows.
nsh=$stage/windows-files.nsh
packaging/windows/sections.sh "$rows" packaging/windows/components.txt "$nsh"
setup=dist/vantrel-$version-windows-setup.exe
makensis -V2 -DVERSION="$version" -DOUTFILE="$root/$setup" -DFILES="$root/$nsh" packaging/windows/vantrel.nsi

# --- Linux: the archive's folders by kind, install.sh and its list of
# files, one "<kind> <path in the kind's folder>" line per file (a bundle's
# files one by one: install.sh writes and removes files, never whole
# folders).
name=vantrel-$version-linux-x86_64
tree=$stage/$name
mkdir -p "$tree"
grep -E '^[^|]*\|native\|' "$rows" >"$stage/linux.txt" || fail "nothing built for Linux"
while IFS='|' read -r format platform path kind component; do
  mkdir -p "$tree/$kind"
  cp -R "$path" "$tree/$kind/"
  (cd "$tree/$kind" && find "$(basename "$path")" -type f | LC_ALL=C sort | sed "s|^|$kind |") >>"$tree/files.txt"
done <"$stage/linux.txt"
cp packaging/linux/install.sh "$tree/install.sh"
chmod 755 "$tree/install.sh"
sed "s/@VERSION@/$version/g" packaging/linux/README.txt >"$tree/README.txt"
archive=dist/$name.tar.gz
tar -C "$stage" --owner=0 --group=0 --numeric-owner --sort=name -czf "$archive" "$name"

for f in "$setup" "$archive"; do
  (cd dist && sha256sum "$(basename "$f")" >"$(basename "$f").sha256")
  note "wrote $f ($(du -k "$f" | cut -f1) KiB)"
done
