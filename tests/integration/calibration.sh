#!/usr/bin/env bash
# PDF output calibrated for a printer (--calibration=PRINTER): the label's
# corners land where the printer's offsets and scale put them, to one dot at
# 600 dpi; without the option the PDF is not calibrated; an unknown printer
# is refused and nothing is written.
set -euo pipefail
tagpress=$1
source_dir=$2
source "$(dirname "$0")/common.sh"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export TAGPRESS_HOME=$work/home
mkdir -p "$TAGPRESS_HOME"

# One 40 x 30 mm label filled black at 10 mm from the left, 20 mm from the
# top, and nothing else on the page.
make_records "$work/data.csv" 1
grep -av '^PrintCutLine=\|^PrintHeaderFooter=\|^PrintInternalLine=\|^PageLeftGap=\|^PageTopGap=\|^Rows=\|^Cols=\|^BarTextVisible=\|^LabelWidth=\|^LabelHeight=' \
  "$source_dir/examples/template.bcf" > "$work/black.bcf"
printf 'PrintCutLine=0\r\nPrintHeaderFooter=0\r\nPrintInternalLine=0\r\nBarTextVisible=0\r\nHasBackgroundColor=-1\r\nBackgroundColor=0\r\nPageLeftGap=10\r\nPageTopGap=20\r\nRows=1\r\nCols=1\r\nLabelWidth=40\r\nLabelHeight=30\r\n' >> "$work/black.bcf"
printf '[Office]\r\nOffsetXMm=-5\r\n[Zebra]\r\nOffsetXMm=1.5\r\nOffsetYMm=-2.0\r\nScalePercent=102\r\n' > "$TAGPRESS_HOME/printers.ini"

# expected_box X Y W H SCALE DX DY: the first and last dark pixel of each side
# at 600 dpi for a rectangle at X, Y (mm) of W x H mm, scaled and moved.
expected_box() {
  python3 - "$@" <<'PY'
import sys
x, y, w, h, s, dx, dy = map(float, sys.argv[1:])
dots = 600 / 25.4
print(round((x * s + dx) * dots), round((y * s + dy) * dots),
      round(((x + w) * s + dx) * dots) - 1, round(((y + h) * s + dy) * dots) - 1)
PY
}

# check_box PDF "L T R B": the ink on the page is that box, to one dot.
check_box() {
  pdftoppm -r 600 -gray -f 1 -l 1 "$1" "$work/page"
  local found
  found=$(ink_box "$work"/page-*1.pgm)
  rm -f "$work"/page-*.pgm
  python3 - "$found" "$2" <<'PY' || fail "$1: ink at $found, expected $2 (left top right bottom, 600 dpi)"
import sys
found, expected = (list(map(int, a.split())) for a in sys.argv[1:])
sys.exit(0 if all(abs(f - e) <= 1 for f, e in zip(found, expected)) else 1)
PY
}

"$tagpress" "$work/data.csv" "$work/black.bcf" -p -h --output="$work/plain.pdf" || fail "plain run exited with $?"
check_box "$work/plain.pdf" "$(expected_box 10 20 40 30 1 0 0)"

"$tagpress" "$work/data.csv" "$work/black.bcf" -p -h --output="$work/zebra.pdf" --calibration=Zebra ||
  fail "calibrated run exited with $?"
check_box "$work/zebra.pdf" "$(expected_box 10 20 40 30 1.02 1.5 -2.0)"

"$tagpress" "$work/data.csv" "$work/black.bcf" -p -h --output="$work/office.pdf" --calibration=office ||
  fail "calibrated run exited with $?"
check_box "$work/office.pdf" "$(expected_box 10 20 40 30 1 -5 0)"

# Unknown printer: a clear error, exit 1, no file.
status=0
"$tagpress" "$work/data.csv" "$work/black.bcf" -p -h --output="$work/none.pdf" --calibration=Nowhere \
  2>"$work/err" || status=$?
[ "$status" = 1 ] || fail "an unknown printer ended with status $status"
grep -q '"Nowhere"' "$work/err" || fail "the error does not name the printer: $(cat "$work/err")"
[ ! -e "$work/none.pdf" ] || fail "an unknown printer still wrote a PDF"

# A bad line in printers.ini is named on stderr; the rest is used.
printf '[Zebra]\r\nOffsetXMm=1.5\r\nOffsetYMm=-2.0\r\nScalePercent=250\r\n' > "$TAGPRESS_HOME/printers.ini"
"$tagpress" "$work/data.csv" "$work/black.bcf" -p -h --output="$work/bad.pdf" --calibration=Zebra 2>"$work/err" ||
  fail "a bad line stopped the run"
grep -q "printers.ini 第 4 行" "$work/err" || fail "the bad line is not named: $(cat "$work/err")"
check_box "$work/bad.pdf" "$(expected_box 10 20 40 30 1 1.5 -2.0)"
# A printer whose ink spreads: its bar width reduction narrows every bar of
# the PDF calibrated for it (less ink, the same symbol), still read as meant.
make_records "$work/ean.csv" 1
printf '[Spread]\r\nBarWidthReduction=2\r\n' > "$TAGPRESS_HOME/printers.ini"
"$tagpress" "$work/ean.csv" "$source_dir/examples/template.bcf" -p -h --output="$work/full.pdf" ||
  fail "run without reduction exited with $?"
"$tagpress" "$work/ean.csv" "$source_dir/examples/template.bcf" -p -h --output="$work/narrow.pdf" \
  --calibration=Spread || fail "run with reduction exited with $?"
ink() {
  pdftoppm -r 600 -gray -f 1 -l 1 "$1" "$work/ink"
  python3 - "$work"/ink-*1.pgm <<'PY'
import sys
data = open(sys.argv[1], 'rb').read()
fields, pos = [], 0
while len(fields) < 4:
    while data[pos:pos + 1].isspace(): pos += 1
    end = pos
    while not data[end:end + 1].isspace(): end += 1
    fields.append(data[pos:end]); pos = end
pixels = data[pos + 1:]
print(sum(1 for p in pixels if p < 128))
PY
  rm -f "$work"/ink-*.pgm
}
full_ink=$(ink "$work/full.pdf")
narrow_ink=$(ink "$work/narrow.pdf")
[ "$narrow_ink" -lt "$full_ink" ] || fail "bar width reduction left the ink at $narrow_ink of $full_ink dots"
pdftoppm -r 600 -gray -f 1 -l 1 "$work/narrow.pdf" "$work/narrow"
diff <(expected_page "$work/ean.csv" 1 1) <(decoded_page "$work"/narrow-*1.pgm) ||
  fail "the narrowed label does not read as its record"
echo "1 passed, 0 failed"
