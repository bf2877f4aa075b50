#!/bin/sh
# Builds the web build where it is missing or out of date and serves its
# site (build/web/site) on 127.0.0.1, printing the address. The port is the
# first argument or PORT (default 8080; 0 takes a free one). Ctrl-C stops it.
set -eu
cd "$(dirname "$0")/.."
port=${1:-${PORT:-8080}}
command -v emcmake >/dev/null 2>&1 || scripts/deps.sh
JOBS=${JOBS:-$(nproc)} scripts/build.sh web >&2
exec node web/serve.mjs build/web/site "$port"
