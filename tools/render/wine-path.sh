# Sourced by the bash scripts that hand file names to Windows programs.
# wine_path PATH: a Unix path as Wine's Z: drive sees it.
wine_path() {
  local absolute
  absolute="$(realpath -m -- "$1")"
  printf 'Z:%s' "${absolute//\//\\}"
}
