#!/usr/bin/env bash
# Labels per second and peak memory of unattended printing into a PDF file:
# 40 x 30 mm EAN-13 labels with a text line above and one below, 4 x 8 per
# A4 page, for 1,000, 10,000 and 100,000 records; then 10,000 labels of the
# QR code example (a link per record, 50 x 40 mm).
#   bench/print_throughput.sh [build-dir]
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=${1:-build}
source tests/integration/common.sh
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export TAGPRESS_HOME=$work/home QT_QPA_PLATFORM=offscreen
# run LABEL COUNT TEMPLATE: one unattended print of data.csv, one row of figures.
run() {
  /usr/bin/time -f '%e %U %S %M' -o "$work/time" \
    "$build_dir/app/tagpress" "$work/data.csv" "$3" -p -h --output="$work/out.pdf"
  read -r wall user sys kb < "$work/time"
  cpu=$(echo "$user + $sys" | bc -l)
  printf '%-14s %10s %10.2f %12.0f %12.1f\n' "$1 $2" "$wall" "$cpu" "$(echo "$2 / $cpu" | bc -l)" "$(echo "$kb / 1024" | bc -l)"
}
printf '%-14s %10s %10s %12s %12s\n' records wall-s cpu-s labels/cpu-s "peak MB"
for n in 1000 10000 100000; do
  make_records "$work/data.csv" "$n"
  run EAN-13 "$n" examples/template.bcf
done
: > "$work/data.csv"
for ((i = 1; i <= 10000; i++)); do printf '"https://example.com/p/%08d",item,"lot %d"\r\n' "$i" "$i"; done >> "$work/data.csv"
run QR 10000 examples/qr_template.bcf
