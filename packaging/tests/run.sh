#!/bin/sh
# Makes the release packages (scripts/package.sh) and tries them: the Linux
# archive natively, the Windows installer under Wine in a virtual display.
set -eu
cd "$(dirname "$0")/../.."
scripts/package.sh
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' build/native/CMakeCache.txt)
echo "== the Linux archive" >&2
packaging/tests/linux_archive_test.sh "dist/vantrel-$version-linux-x86_64.tar.gz"
echo "== the Windows installer under Wine" >&2
scripts/wine-session.sh packaging/tests/windows_installer_test.sh "dist/vantrel-$version-windows-setup.exe"
