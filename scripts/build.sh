#!/usr/bin/env bash
# Configures and builds tagpress into build/ (or $BUILD_DIR); $CMAKE_EXTRA
# adds configuration options (e.g. -DTAGPRESS_SANITIZE=ON).
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=${BUILD_DIR:-build}
# shellcheck disable=SC2086
cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=${BUILD_TYPE:-RelWithDebInfo} ${CMAKE_EXTRA:-} >/dev/null
cmake --build "$build_dir" -j "${JOBS:-2}"
