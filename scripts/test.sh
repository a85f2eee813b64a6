#!/usr/bin/env bash
# Sets everything up, builds, and runs every test twice: once as built for
# use, once built with AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
jobs=${JOBS:-2}
export TAGPRESS_HOME=${TAGPRESS_HOME:-$(mktemp -d)}

scripts/build.sh
ctest --test-dir "${BUILD_DIR:-build}" --output-on-failure -j "$jobs"

if [ "${SANITIZE:-1}" != 0 ]; then
  # Any finding ends the test with a report. Qt and fontconfig keep caches
  # until the process ends, so leaks are not checked.
  export ASAN_OPTIONS=halt_on_error=1:detect_leaks=0
  export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
  BUILD_DIR=${SANITIZE_BUILD_DIR:-build-sanitize} \
    CMAKE_EXTRA="-DTAGPRESS_SANITIZE=ON -DTAGPRESS_BUILD_BENCH=OFF" scripts/build.sh
  ctest --test-dir "${SANITIZE_BUILD_DIR:-build-sanitize}" --output-on-failure -j "$jobs"
fi
