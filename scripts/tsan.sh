#!/usr/bin/env bash
# Builds the shipped Susie plug-ins and the tests that run them on several threads at once with
# ThreadSanitizer into build-tsan/, and runs those tests. A race inside a plug-in fails the run.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build-tsan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_FLAGS="-fsanitize=thread" -DCMAKE_C_FLAGS="-fsanitize=thread" \
  -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=thread" -DCMAKE_MODULE_LINKER_FLAGS="-fsanitize=thread" \
  -DCMAKE_SHARED_LINKER_FLAGS="-fsanitize=thread" >/dev/null
cmake --build build-tsan --parallel "$(nproc)" --target susiehost_tests
# Qt is not built for the sanitizer: only the threads this test starts itself are watched.
TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1" QT_QPA_PLATFORM=offscreen \
  build-tsan/tests/susiehost_tests --gtest_filter='ReentrantPlugins.*'
