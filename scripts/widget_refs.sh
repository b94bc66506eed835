#!/usr/bin/env bash
# Counts the references that objects built outside the window code (src/forms, main.cpp) make to
# Qt's widget library or to the window code's own classes: the undefined symbols of such an
# object that libQt6Widgets or the window code defines. Prints the objects that have any and
# the total. Usage: scripts/widget_refs.sh [--check] [build folder]
# --check: also lists the files outside the window code that include a header of Qt Widgets or of
# the window code, and fails unless there are no references and no such includes (what the core
# library, built without Qt Widgets, needs).
set -euo pipefail
check=0
if [ "${1:-}" = --check ]; then
  check=1
  shift
fi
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
  # An object left behind by a source since moved or removed is not part of the build.
  rel=${o#*.dir/}
  if [[ "$o" == *.dir/* && ! -e "$src/${rel%.o}" ]]; then continue; fi
  n=$(nm --undefined-only "$o" | awk '{print $2}' | sed 's/@.*//' | sort -u | comm -12 - "$defined" | wc -l)
  if [ "$n" -gt 0 ]; then echo "$n ${o#"$build"/src/}"; fi
done | sort -n)
echo "total: $total"
if [ "$check" = 1 ]; then
  qtw=$(pkg-config --variable=includedir Qt6Widgets 2>/dev/null || echo /usr/include/x86_64-linux-gnu/qt6)/QtWidgets
  headers=$( { ls "$qtw" | grep -E '^Q[A-Za-z]+$'; echo QtWidgets; } | sort -u | paste -sd'|')
  includes=$(cd "$src" && grep -rlE "#include +(<(QtWidgets/)?($headers)>|\"forms/)" \
    --include='*.cpp' --include='*.h' platform sources core browser viewer albums fileops options || true)
  for f in $includes; do echo "include: src/$f"; done
  nIncludes=$(printf '%s' "$includes" | grep -c . || true)
  echo "widget includes: $nIncludes"
  [ "$total" = 0 ] && [ "$nIncludes" = 0 ]
fi
