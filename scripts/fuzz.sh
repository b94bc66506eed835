#!/usr/bin/env bash
# Builds the libFuzzer targets with clang into build/fuzz and runs each briefly.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${LUMIVUE_FUZZ_SECONDS:-10}"
cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DLUMIVUE_FUZZ=ON >/dev/null
if ! cmake --build build/fuzz --parallel "$(nproc)" --target lumivue_fuzzers >build/fuzz/build.log 2>&1; then
  tail -n 60 build/fuzz/build.log
  exit 1
fi
export QT_QPA_PLATFORM=offscreen
export LSAN_OPTIONS="suppressions=$PWD/tests/fuzz/lsan.supp:print_suppressions=0"
status=0
for f in build/fuzz/fuzz/fuzz_*; do
  [[ -x "$f" ]] || continue
  name=$(basename "$f")
  corpus="tests/fuzz/corpus/${name#fuzz_}"
  args=(-max_total_time="$seconds" -rss_limit_mb=2048 -timeout=10 -print_final_stats=0)
  work=$(mktemp -d)
  # Findings land in the work folder, never in the source tree.
  args+=(-artifact_prefix="$work.")
  [[ -d "$corpus" ]] && cp -r "$corpus"/. "$work"/ 2>/dev/null || true
  if "$f" "${args[@]}" "$work" >"$work.log" 2>&1; then
    echo "fuzz: $name ok ($seconds s)"
  else
    echo "fuzz: $name FAILED"; tail -n 40 "$work.log"; status=1
    mkdir -p build/fuzz/findings
    cp "$work".crash-* "$work".leak-* "$work".timeout-* "$work".oom-* build/fuzz/findings/ 2>/dev/null || true
  fi
  rm -rf "$work" "$work".*
done
exit $status
