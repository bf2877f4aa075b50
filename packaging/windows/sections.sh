#!/bin/sh
# Writes what vantrel.nsi includes as FILES from the packaging's rows: one
# section per component (in the rows' order, with its description), the
# functions ProbeFolders and ProbeFiles, a define USES_<variable> and a macro
# IfUnused_<variable> for each folder variable a row installs into (the
# folder pages show only for a selected component that uses them), and the
# macro ComponentDescriptions.
#
# sections.sh <rows> <components.txt> <out.nsh>
#   rows: "format|platform|file or bundle folder (full path)|folder|component"
#   lines; the Windows ones (platform win32 or win64) are used, the 64-bit
#   files only on 64-bit Windows. A win32 file with the same folder and name
#   as a win64 one goes only onto 32-bit Windows.
#   components.txt: "component | description" lines.
set -eu
rows=$1
descriptions=$2
out=$3
tmp=$out.tmp
mkdir -p "$tmp"
trap 'rm -rf "$tmp"' EXIT
grep -E '^[^|]*\|win(32|64)\|' "$rows" >"$tmp/windows" || true
[ -s "$tmp/windows" ] || { echo "sections.sh: no Windows rows in $rows" >&2; exit 1; }
cut -d'|' -f5 "$tmp/windows" | awk '!seen[$0]++' >"$tmp/components"
: >"$out"
: >"$tmp/probes"
: >"$tmp/uses"
: >"$tmp/texts"
n=0
while IFS= read -r component; do
  n=$((n + 1))
  text=$(grep -v '^#' "$descriptions" | awk -F'|' -v c="$component" '
    { k = $1; gsub(/^[ \t]+|[ \t]+$/, "", k) }
    k == c { d = $0; sub(/^[^|]*\|[ \t]*/, "", d); sub(/[ \t]+$/, "", d); print d }')
  [ -n "$text" ] || { echo "sections.sh: $descriptions has no description of \"$component\"" >&2; exit 1; }
  printf '  !insertmacro MUI_DESCRIPTION_TEXT ${component_%s} "%s"\n' "$n" "$(echo "$text" | sed 's/"/$\\"/g')" >>"$tmp/texts"
  echo "Section \"$component\" component_$n" >>"$out"
  grep -E "^[^|]*\|win(32|64)\|[^|]*\|[^|]*\|$component\$" "$tmp/windows" >"$tmp/rows"
  while IFS='|' read -r _ platform path folder _; do
    name=$(basename "$path")
    macro=InstallFile
    [ ! -d "$path" ] || macro=InstallBundle
    install="!insertmacro $macro \"$folder\" \"$path\" \"$name\""
    # Which Windows gets this file: 64-bit only, 32-bit only (a win64 twin
    # exists), or both.
    only=""
    if [ "$platform" = win64 ]; then
      only='${RunningX64}'
    elif grep -E "^[^|]*\|win64\|[^|]*/$name\|" "$tmp/windows" | cut -d'|' -f4 | grep -qxF "$folder"; then
      only='${only32}'
    fi
    condition="\${SectionIsSelected} \${component_$n}"
    case $only in
      '') printf '  %s\n' "$install" >>"$out" ;;
      '${RunningX64}')
        printf '  ${If} ${RunningX64}\n    %s\n  ${EndIf}\n' "$install" >>"$out"
        condition="$condition\n  \${AndIf} \${RunningX64}" ;;
      *)
        printf '  ${IfNot} ${RunningX64}\n    %s\n  ${EndIf}\n' "$install" >>"$out"
        condition="$condition\n  \${AndIfNot} \${RunningX64}" ;;
    esac
    printf "  \${If} $condition\n    StrCpy \$0 \"%s\"\n    Call ProbeFolder\n" "$folder" >>"$tmp/probes"
    [ -d "$path" ] || printf '    StrCpy $0 "%s\\%s"\n    Call ProbeFile\n' "$folder" "$name" >>"$tmp/probes"
    printf '  ${EndIf}\n' >>"$tmp/probes"
    case $folder in
      \$*) variable=${folder#\$}
        case $variable in *[!A-Za-z0-9_]*) ;; *) echo "$variable $n" >>"$tmp/uses" ;; esac ;;
    esac
  done <"$tmp/rows"
  echo "SectionEnd" >>"$out"
done <"$tmp/components"
{
  echo "; Probes each folder that a selected component writes to, and each file it replaces."
  echo "Function ProbeFolders"
  cat "$tmp/probes"
  echo "FunctionEnd"
  # A folder variable's page shows while a component that uses it is selected.
  for variable in $(cut -d' ' -f1 "$tmp/uses" | awk '!seen[$0]++'); do
    echo "!define USES_$variable"
    echo "!macro IfUnused_$variable"
    word=IfNot
    for c in $(awk -v v="$variable" '$1 == v { print $2 }' "$tmp/uses" | awk '!seen[$0]++'); do
      echo "  \${$word} \${SectionIsSelected} \${component_$c}"
      word=AndIfNot
    done
    echo "!macroend"
  done
  echo "!macro ComponentDescriptions"
  cat "$tmp/texts"
  echo "!macroend"
} >>"$out"
