#!/usr/bin/env bash
# Builds the Debian package tagpress_VERSION_ARCH.deb into build-package/ (or
# $BUILD_DIR) and checks it with lintian; prints the package's path.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
build_dir=${BUILD_DIR:-build-package}
CMAKE_EXTRA="-DTAGPRESS_BUILD_TESTS=OFF -DTAGPRESS_BUILD_BENCH=OFF ${CMAKE_EXTRA:-}" BUILD_DIR=$build_dir \
  BUILD_TYPE=${BUILD_TYPE:-Release} scripts/build.sh
(cd "$build_dir" && cpack --config CPackConfig.cmake >/dev/null)
deb=$(ls -t "$build_dir"/tagpress_*.deb | head -n 1)
# Errors fail the build of the package; warnings are shown.
lintian --allow-root --fail-on error "$deb"
echo "$deb"
