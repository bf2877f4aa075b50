#!/bin/sh
# Makes the release packages (scripts/package.sh) and tries them: the Linux
# archive natively, the Windows installer under Wine in a virtual display, on
# 64-bit Windows (the project's prefix) and 32-bit Windows (a prefix of its
# own, build/wineprefix32).
set -eu
cd "$(dirname "$0")/../.."
scripts/package.sh
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' build/native/CMakeCache.txt)
echo "== the Linux archive" >&2
packaging/tests/linux_archive_test.sh "dist/vantrel-$version-linux-x86_64.tar.gz"
setup=dist/vantrel-$version-windows-setup.exe
echo "== the Windows installer under Wine, 64-bit Windows (the project's prefix)" >&2
scripts/wine-session.sh packaging/tests/windows_installer_test.sh "$setup"
echo "== the Windows installer under Wine, 32-bit Windows" >&2
WINEARCH=win32 WINEPREFIX="$(pwd)/build/wineprefix32" scripts/wine-session.sh \
  packaging/tests/windows_installer_test.sh "$setup"
