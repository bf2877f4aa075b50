#!/bin/sh
# Writes the installer's component sections and its ProbeFolders function
# (the file vantrel.nsi includes as FILES) from the packaging's rows.
#
# sections.sh <rows> <out.nsh>
#   rows: "format|platform|file or bundle folder (full path)|folder|component"
#   lines; the Windows ones (platform win32 or win64) are used, one section
#   per component in their order, the 64-bit files only on 64-bit Windows.
set -eu
rows=$1
out=$2
probes=$out.probes
: >"$out"
: >"$probes"
components=$(grep -E '^[^|]*\|win(32|64)\|' "$rows" | cut -d'|' -f5 | awk '!seen[$0]++')
[ -n "$components" ] || { echo "sections.sh: no Windows rows in $rows" >&2; exit 1; }
n=0
echo "$components" >"$out.components"
while IFS= read -r component; do
  n=$((n + 1))
  echo "Section \"$component\" component_$n" >>"$out"
  grep -E "^[^|]*\|win(32|64)\|[^|]*\|[^|]*\|$component\$" "$rows" >"$out.rows"
  while IFS='|' read -r _ platform path folder _; do
    macro=InstallFile
    [ ! -d "$path" ] || macro=InstallBundle
    install="!insertmacro $macro \"$folder\" \"$path\" \"$(basename "$path")\""
    condition="\${SectionIsSelected} \${component_$n}"
    if [ "$platform" = win64 ]; then
      printf '  ${If} ${RunningX64}\n    %s\n  ${EndIf}\n' "$install" >>"$out"
      condition="$condition\n  \${AndIf} \${RunningX64}"
    else
      printf '  %s\n' "$install" >>"$out"
    fi
    printf "  \${If} $condition\n    StrCpy \$0 \"%s\"\n    Call ProbeFolder\n  \${EndIf}\n" "$folder" >>"$probes"
  done <"$out.rows"
  echo "SectionEnd" >>"$out"
done <"$out.components"
{
  echo "; Probes each folder that a selected component writes to."
  echo "Function ProbeFolders"
  cat "$probes"
  echo "FunctionEnd"
} >>"$out"
rm -f "$probes" "$out.rows" "$out.components"
