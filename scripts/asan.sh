#!/usr/bin/env bash
# Builds the tests that close the program in the middle of its work (a copy, a drawing, a picture
# load in GV, the full-screen view) with clang's AddressSanitizer and UndefinedBehaviorSanitizer
# into build-asan/, GV included, and runs them. An object reached after it went, or a call through
# one half destroyed, fails the run.
set -euo pipefail
cd "$(dirname "$0")/.."
flags="-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer"
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_C_FLAGS="$flags" \
  -DCMAKE_EXE_LINKER_FLAGS="$flags" -DCMAKE_MODULE_LINKER_FLAGS="$flags" \
  -DCMAKE_SHARED_LINKER_FLAGS="$flags" >/dev/null
targets=(shutdown_tests)
command -v xvfb-run >/dev/null && targets+=(gv_process_tests)
cmake --build build-asan --parallel "$(nproc)" --target "${targets[@]}"
# Qt and the system libraries keep what they allocate until the process ends: leaks are not looked at.
export ASAN_OPTIONS="detect_leaks=0 halt_on_error=1 abort_on_error=0"
export UBSAN_OPTIONS="print_stacktrace=1 halt_on_error=1"
QT_QPA_PLATFORM=offscreen build-asan/tests/shutdown_tests --gtest_filter='CloseDuringWork.*:ShutdownTest.*:*CloseDuringStartUp.*'
if [[ -x build-asan/tests/gv_process_tests ]]; then
  xvfb-run -a -s "-screen 0 1024x768x24" env QT_QPA_PLATFORM=xcb \
    build-asan/tests/gv_process_tests --gtest_filter='Drawings/CloseDuringLoad.*'
fi
