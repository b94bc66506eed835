#!/usr/bin/env bash
# Counts the references that objects built outside the window code (src/forms, main.cpp) make to
# Qt's widget library or to the window code's own classes: the undefined symbols of such an
# object that libQt6Widgets or the window code defines. Prints the objects that have any and
# the total. Usage: scripts/widget_refs.sh [build folder]
set -euo pipefail
build=${1:-build}
src=$(cd "$(dirname "$0")/.." && pwd)/src
widgets=$(ldconfig -p | awk '/libQt6Widgets\.so\.6 /{print $NF; exit}')
isWindow() { case "$1" in */forms/*|*/main.cpp.o) return 0 ;; *) return 1 ;; esac; }
defined=$(mktemp)
trap 'rm -f "$defined"' EXIT
formsClasses=$(grep -hoE '^(class|struct) [A-Za-z]+( final)?( *[:{]| *$)' "$src"/forms/*.h | awk '{print $2}' | sort -u | paste -sd'|')
mapfile -t objects < <(find "$build/src" -name '*.o' | sort)
{
  nm -D --defined-only "$widgets" | awk '{print $3}'
  for o in "${objects[@]}"; do
    if isWindow "$o"; then
      nm --defined-only "$o" | awk 'NF==3{print $3}'
    elif [[ "$o" == *autogen* ]]; then
      # The meta-objects of the window code's classes are compiled into the autogen object.
      nm --defined-only "$o" | awk 'NF==3{print $3}' | while read -r s; do
        printf '%s %s\n' "$s" "$(c++filt "$s")"; done | { grep -E " ([a-z ]* for )?lv::($formsClasses)(::|$)" || true; } | awk '{print $1}'
    fi
  done
} | sed 's/@.*//' | sort -u >"$defined"
total=0
while read -r n o; do
  echo "$n $o"
  total=$((total + n))
done < <(for o in "${objects[@]}"; do
  if isWindow "$o" || [[ "$o" == *autogen* ]]; then continue; fi
  n=$(nm --undefined-only "$o" | awk '{print $2}' | sed 's/@.*//' | sort -u | comm -12 - "$defined" | wc -l)
  if [ "$n" -gt 0 ]; then echo "$n ${o#"$build"/src/}"; fi
done | sort -n)
echo "total: $total"
