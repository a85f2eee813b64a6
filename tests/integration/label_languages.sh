#!/usr/bin/env bash
# Labels in a printer's own language. ZPL written by tagpress is rendered by
# an independent renderer (zpl-renderer-js, installed here with npm) and TSPL
# is read back by a parser of this test; both must equal the BMP export of
# the same labels dot for dot and decode with zbar and ZXing to each record.
# Then the same job straight to a network printer's port: a listener that
# takes all of it, one that closes after the first label, and none at all.
set -euo pipefail
tagpress=$1
source_dir=$2
here=$(dirname "$0")
source "$here/common.sh"

work=$(mktemp -d)
listener=""
cleanup() {
  [ -n "$listener" ] && kill "$listener" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
export TAGPRESS_HOME=$work/home

npm install --silent --no-audit --no-fund --prefix "$work/npm" zpl-renderer-js pngjs >"$work/npm.log" 2>&1 ||
  fail "npm install zpl-renderer-js: $(tail -n 5 "$work/npm.log")"
modules=$work/npm/node_modules

# dots DPI MM: a length in whole dots.
dots() { python3 -c "import sys; print(round(int(sys.argv[1]) / 25.4 * float(sys.argv[2])))" "$1" "$2"; }

# template TYPE FILE: the example template with another symbology.
template() { LC_ALL=C sed "s/^BarType=.*/BarType=$1/" "$source_dir/examples/template.bcf" >"$2"; }

# Symbology (template BarType), zbar's name, records.
cases=(
  "14 EAN-13 6901234567892 6900000000014 4006381333931"
  "6 CODE-128 TP-0001 tp/label:7 A1B2C3"
  "3 CODE-39 TP-0001 LOT 42 X.9"
)
for dpi in 203 300; do
  dpmm=$((dpi == 203 ? 8 : 12))
  for entry in "${cases[@]}"; do
    read -r type symbology first second third <<<"$entry"
    dir=$work/$type-$dpi
    mkdir -p "$dir"
    template "$type" "$dir/template.bcf"
    if [ "$type" = 3 ]; then printf '%s,,\r\n' "$first" "$second $third" "X.9" >"$dir/data.csv"
    else printf '%s,,\r\n' "$first" "$second" "$third" >"$dir/data.csv"; fi
    mapfile -t digits < <(cut -d, -f1 "$dir/data.csv")

    "$tagpress" "$dir/data.csv" "$dir/template.bcf" -p -h --output="$dir/job.zpl" --dpi=$dpi ||
      fail "$symbology $dpi dpi: ZPL job exited with $?"
    "$tagpress" "$dir/data.csv" "$dir/template.bcf" -p -h --output="$dir/job.tspl" --dpi=$dpi ||
      fail "$symbology $dpi dpi: TSPL job exited with $?"
    "$tagpress" --export="$dir/bmp" --format=bmp1 --numbered --dpi=$dpi "$dir/data.csv" "$dir/template.bcf" \
      >/dev/null || fail "$symbology $dpi dpi: 1-bit BMP export exited with $?"
    "$tagpress" --export="$dir/zpl" --format=zpl --numbered --dpi=$dpi "$dir/data.csv" "$dir/template.bcf" \
      >/dev/null || fail "$symbology $dpi dpi: ZPL export exited with $?"

    # The export writes the job's labels, one file each.
    cat "$dir"/zpl/barcode_{1,2,3}.zpl | cmp -s - "$dir/job.zpl" ||
      fail "$symbology $dpi dpi: the exported ZPL files are not the job's labels"

    # The renderer takes whole dots per millimetre and fits the label into
    # the size given: give it the label's own dots (a "300 dpi" printer is
    # one of 12 dots/mm).
    width=$(dots "$dpi" 40)
    height=$(dots "$dpi" 30)
    size_mm=$(python3 -c "print($width / $dpmm, $height / $dpmm)")
    count=$(node "$here/zpl_render.cjs" "$modules" "$dir/job.zpl" $size_mm $dpmm "$dir/zpl-render") ||
      fail "$symbology $dpi dpi: zpl-renderer-js failed"
    [ "$count" = 3 ] || fail "$symbology $dpi dpi: $count labels in the ZPL job"
    python3 "$here/label_images.py" tspl-pbm "$dir/job.tspl" "$dir/tspl" >"$dir/tspl.txt"
    [ "$(wc -l <"$dir/tspl.txt")" = 3 ] || fail "$symbology $dpi dpi: labels of the TSPL job: $(cat "$dir/tspl.txt")"
    grep -qvx "SIZE 40 mm,30 mm GAP 5 mm,0 mm PRINT 1,1 BITMAP $(((width + 7) / 8)) $height" "$dir/tspl.txt" &&
      fail "$symbology $dpi dpi: TSPL stock: $(cat "$dir/tspl.txt")"

    for n in 1 2 3; do
      python3 "$here/label_images.py" bmp-pbm "$dir/bmp/barcode_$n.bmp" "$dir/ours-$n.pbm"
      python3 "$here/label_images.py" same-pbm "$dir/ours-$n.pbm" "$dir/zpl-render-$n.pbm" ||
        fail "$symbology $dpi dpi label $n: the rendered ZPL differs from the export"
      python3 "$here/label_images.py" same-pbm "$dir/ours-$n.pbm" "$dir/tspl-$n.pbm" ||
        fail "$symbology $dpi dpi label $n: the TSPL bitmap differs from the export"
      want=${digits[n - 1]}
      for image in "$dir/zpl-render-$n.png" "$dir/tspl-$n.pbm"; do
        got=$(zbarimg --nodbus -q "$image" 2>/dev/null || true)
        [ "$got" = "$symbology:$want" ] || fail "$image: zbar reads \"$got\", not $symbology:$want"
      done
      got=$(ZXingReader -1 "$dir/zpl-render-$n.png" 2>/dev/null || true)
      [[ "$got" == *"\"$want\""* ]] || fail "$dir/zpl-render-$n.png: ZXing reads \"$got\", not $want"
    done
  done
done

# The same job to a network printer: the listener receives the job file's
# bytes exactly.
dir=$work/14-203
start_listener() {
  start_raw_listener "$work" "$@"
  port=$(cat "$work/port")
}
start_listener
"$tagpress" "$dir/data.csv" "$dir/template.bcf" -p -h --printer="socket://127.0.0.1:$port" ||
  fail "socket job exited with $?"
wait "$listener"
listener=""
cmp -s "$work/received" "$dir/job.zpl" || fail "the printer received other bytes than the job file holds"

# A printer that closes the connection after the first label: exit 1, and
# the error names the printer and how many labels it took. Its side may have
# acknowledged what fits into its small receive buffer beyond that label, and
# nothing more.
make_records "$work/many.csv" 40
"$tagpress" "$work/many.csv" "$dir/template.bcf" -p -h --output="$work/many.zpl" || fail "many: exited with $?"
# Labels drawn by several workers are sent in record order, byte for byte.
for jobs in 1 3; do
  "$tagpress" "$work/many.csv" "$dir/template.bcf" -p -h --output="$work/many-$jobs.zpl" --jobs=$jobs ||
    fail "--jobs=$jobs exited with $?"
  cmp -s "$work/many-$jobs.zpl" "$work/many.zpl" || fail "--jobs=$jobs wrote other bytes than the default"
done
smallest=$(awk 'BEGIN { RS = "\\^XZ\n" } NF { n = length($0) + 4; if (!m || n < m) m = n } END { print m }' "$work/many.zpl")
start_listener close-after-first
status=0
"$tagpress" "$work/many.csv" "$dir/template.bcf" -p -h --printer="socket://127.0.0.1:$port" 2>"$work/err" ||
  status=$?
wait "$listener"
listener=""
[ "$status" = 1 ] || fail "a closed connection ended with status $status: $(cat "$work/err")"
grep -q "socket://127.0.0.1:$port" "$work/err" || fail "the error does not name the printer: $(cat "$work/err")"
head -c "$(wc -c <"$work/received")" "$work/many.zpl" | cmp -s - "$work/received" ||
  fail "the printer's first label is not the job's"
sent=$(sed -n 's/.*此前已发送 \([0-9]*\) 个标签.*/\1/p' "$work/err")
most=$((1 + $(cat "$work/port.rcvbuf") / smallest))
[ -n "$sent" ] && ((sent >= 1 && sent <= most)) ||
  fail "the error does not report between 1 and $most labels sent: $(cat "$work/err")"
echo "closed after the first label: $(cat "$work/err")"

# Nobody listening: exit 1 at once, nothing sent.
status=0
"$tagpress" "$dir/data.csv" "$dir/template.bcf" -p -h --printer="socket://127.0.0.1:$port" 2>"$work/err" ||
  status=$?
[ "$status" = 1 ] || fail "an unreachable printer ended with status $status"
grep -q "此前已发送 0 个标签" "$work/err" || fail "unreachable: $(cat "$work/err")"

# Wrong resolution and too wide a label: refused, naming the printer.
status=0
"$tagpress" "$dir/data.csv" "$dir/template.bcf" -p -h --output="$work/bad.zpl" --dpi=250 2>"$work/err" ||
  status=$?
[ "$status" = 1 ] && grep -q "250 dpi" "$work/err" && [ ! -e "$work/bad.zpl" ] ||
  fail "250 dpi was not refused: $status $(cat "$work/err")"
LC_ALL=C sed "s/^LabelWidth=.*/LabelWidth=1400/" "$dir/template.bcf" >"$work/wide.bcf"
status=0
"$tagpress" "$dir/data.csv" "$work/wide.bcf" -p -h --output="$work/wide.zpl" --dpi=600 2>"$work/err" ||
  status=$?
[ "$status" = 1 ] && grep -q "32000" "$work/err" && [ ! -e "$work/wide.zpl" ] ||
  fail "a label wider than 32000 dots was not refused: $status $(cat "$work/err")"
echo "label languages: all checks passed"
