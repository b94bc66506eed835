#!/usr/bin/env bash
# Builds the shipped Susie plug-ins and the tests that run them on several threads at once with
# ThreadSanitizer into build-tsan/, and runs those tests. A race inside a plug-in, or anywhere in
# our own code, fails the run; what Qt does inside itself does not (scripts/tsan.supp). A
# deliberate race of our own must still fail, or the run proves nothing.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build-tsan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_FLAGS="-fsanitize=thread" -DCMAKE_C_FLAGS="-fsanitize=thread" \
  -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=thread" -DCMAKE_MODULE_LINKER_FLAGS="-fsanitize=thread" \
  -DCMAKE_SHARED_LINKER_FLAGS="-fsanitize=thread" >/dev/null
cmake --build build-tsan --parallel "$(nproc)" --target susiehost_tests
export TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1 suppressions=$PWD/scripts/tsan.supp"
export QT_QPA_PLATFORM=offscreen
build-tsan/tests/susiehost_tests --gtest_filter='ReentrantPlugins.*'
if build-tsan/tests/susiehost_tests --gtest_filter='TsanCanary.*' --gtest_also_run_disabled_tests >/dev/null 2>&1; then
  echo "tsan.sh: the deliberate race was not reported; the sanitizer watches nothing" >&2
  exit 1
fi
