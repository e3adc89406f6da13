#!/usr/bin/env bash
# Checks that an executable is a 32-bit Windows program of the given subsystem that imports only
# DLLs that every Windows has.
#   check-pe.sh <objdump> <exe> gui|console
set -euo pipefail
objdump=$1 exe=$2 kind=$3
dump=$("$objdump" -p "$exe")
grep -q 'file format pei-i386' <<<"$dump" || { echo "$exe: not a PE32 (i386) file"; exit 1; }
case $kind in
  gui) want='Subsystem		00000002' ;;
  console) want='Subsystem		00000003' ;;
esac
grep -q "$want" <<<"$dump" || { echo "$exe: not a $kind program"; grep Subsystem <<<"$dump"; exit 1; }
system='^(kernel32|user32|gdi32|advapi32|shell32|ole32|oleaut32|comctl32|msvcrt|shlwapi|uuid)\.dll$'
bad=0
while read -r dll; do
  echo "imports $dll"
  grep -Eiq "$system" <<<"$dll" || { echo "$exe: needs $dll, which Windows doesn't ship"; bad=1; }
done < <(awk '/DLL Name:/ {print $3}' <<<"$dump")
exit $bad
