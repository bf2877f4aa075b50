#!/bin/sh
# The whole test run: installs what is missing, builds the three builds and
# runs every test — native unit tests, the shipped DLLs under Wine (with a
# virtual display for the editor), the release packages installed as a user
# installs them, the web page in Chromium, sanitizers and a bounded fuzz run.
set -eu
cd "$(dirname "$0")/.."
JOBS=${JOBS:-$(nproc)}

scripts/deps.sh
scripts/build.sh native win32 win64

echo "== native tests" >&2
(cd build/native && ctest --output-on-failure -j"$JOBS")

for b in win32 win64; do
  echo "== $b tests under Wine" >&2
  scripts/wine-session.sh sh -c "cd build/$b && ctest --output-on-failure -j$JOBS"
done

echo "== the page in Chromium" >&2
scripts/build.sh web
(cd build/web && ctest --output-on-failure -j"$JOBS" -L web)

echo "== packages" >&2
packaging/tests/run.sh

for extra in sanitize fuzz; do
  echo "== $extra" >&2
  scripts/$extra.sh
done
echo "All tests passed." >&2
