# Sourced by the scripts that run Windows programs: Wine quiet, in a prefix
# of the project's own (so a desktop-less ~/.wine cannot get in the way).
export WINEDEBUG=-all
export WINEPREFIX="${WINEPREFIX:-$(cd "$(dirname "$0")/.." && pwd)/build/wineprefix}"
mkdir -p "$(dirname "$WINEPREFIX")"
