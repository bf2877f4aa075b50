#!/usr/bin/env bash
# The render command from the source tree: runs the native build's program
# (build/native/tools/render/vantrel-render), which does all the work itself
# (options, audio files, the plug-in, Wine for a DLL). This wrapper only finds
# it and names the build that is missing.
set -u
root="$(cd -- "$(dirname -- "$(readlink -f -- "${BASH_SOURCE[0]}")")/../.." && pwd)"
program="$root/build/native/tools/render/vantrel-render"
if [ ! -x "$program" ]; then
  echo "vantrel-render: the render command is not built yet (scripts/build.sh native)" >&2
  exit 2
fi
exec "$program" "$@"
