# Sourced by the package tests: a scratch folder $work (removed at exit) and
# check <description> <command...>, which prints ok or FAIL with the
# command's last output lines and counts failures; finish <what> ends the
# test with the count.
work=$(mktemp -d)
trap 'chmod -R u+w "$work" 2>/dev/null; rm -rf "$work"' EXIT
failures=0
check() {
  what=$1; shift
  if "$@" >"$work/out.txt" 2>&1; then
    echo "ok    $what"
  else
    echo "FAIL  $what"; sed 's/^/      /' "$work/out.txt" | tail -n 20
    failures=$((failures + 1))
  fi
}
finish() {
  [ "$failures" -eq 0 ] || { echo "$failures $1 check(s) failed" >&2; exit 1; }
  echo "$1: every check passed."
}
