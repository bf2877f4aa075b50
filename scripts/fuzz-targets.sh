# The fuzz target table (tests/fuzz/targets.txt) for the fuzz scripts, which
# source this file from the tree's root.
#   fuzz_targets [column value]  the names, in table order; with a column and
#                                value, only the rows that have it
#   fuzz_field name column       one field of a target's row
# Columns: name source links seeds dict bounded coverage.
FUZZ_TABLE=tests/fuzz/targets.txt

fuzz_column() {
  case $1 in
    name) echo 1 ;; source) echo 2 ;; links) echo 3 ;; seeds) echo 4 ;;
    dict) echo 5 ;; bounded) echo 6 ;; coverage) echo 7 ;;
    *) echo "no fuzz table column $1" >&2; exit 2 ;;
  esac
}

fuzz_targets() {
  if [ $# -eq 0 ]; then
    awk '!/^#/ && NF { print $1 }' "$FUZZ_TABLE"
  else
    awk -v c="$(fuzz_column "$1")" -v v="$2" '!/^#/ && NF && $c == v { print $1 }' "$FUZZ_TABLE"
  fi
}

fuzz_field() {
  value=$(awk -v n="$1" -v c="$(fuzz_column "$2")" '!/^#/ && $1 == n { print $c }' "$FUZZ_TABLE")
  [ -n "$value" ] || { echo "unknown fuzz target $1" >&2; exit 2; }
  echo "$value"
}
