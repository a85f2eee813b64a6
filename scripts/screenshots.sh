#!/usr/bin/env bash
# Takes the README's screenshots of the main window, each page (design, data,
# layout, news) at 1024 × 768 and at 1600 × 1000 (docs/design-page-1024.png,
# docs/design-page-1600.png, …), under a virtual X server, with the bundled
# example template and data. Other sizes: SIZES="1280x800 1920x1080".
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=${BUILD_DIR:-build}
sizes=${SIZES:-1024x768 1600x1000}
cmake -S . -B "$build_dir" -G Ninja >/dev/null
cmake --build "$build_dir" -j "${JOBS:-2}" --target tagpress_screenshots
# A screen as large as the largest window.
max_width=0 max_height=0
for size in $sizes; do
  width=${size%x*} height=${size#*x}
  if ((width > max_width)); then max_width=$width; fi
  if ((height > max_height)); then max_height=$height; fi
done
# shellcheck disable=SC2086
xvfb-run -a -s "-screen 0 ${max_width}x${max_height}x24" "$build_dir/tools/tagpress_screenshots" examples docs $sizes
