#!/usr/bin/env bash
# --stock=NAME lays the labels out on a stock of the catalogue (or the
# user's stocks.ini) for one run; --stocks lists them; an unknown name is
# refused with nothing written.
set -euo pipefail
tagpress=$1
source_dir=$2
source "$(dirname "$0")/common.sh"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export TAGPRESS_HOME=$work/home
mkdir -p "$TAGPRESS_HOME"

"$tagpress" --stocks > "$work/list" || fail "--stocks exited with $?"
(($(wc -l < "$work/list") >= 40)) || fail "only $(wc -l < "$work/list") stocks listed"
grep -q '^Avery-L7160 .* 3 x 7 .*63.5 x 38.1 mm on 210 x 297 mm' "$work/list" || fail "L7160 not listed: $(head -3 "$work/list")"

grep -av '^PrintHeaderFooter=' "$source_dir/examples/template.bcf" > "$work/plain.bcf"
printf 'PrintHeaderFooter=0\r\n' >> "$work/plain.bcf"

# pages_of PDF: its page count.
pages_of() { pdfinfo "$1" | sed -n 's/^Pages: *//p'; }

# A4 sheet of 3 x 7: 42 records on two pages, each holding its 21.
make_records "$work/data.csv" 42
"$tagpress" "$work/data.csv" "$work/plain.bcf" -p -h --output="$work/sheet.pdf" --stock=Avery-L7160 ||
  fail "sheet run exited with $?"
check_pages "$work/sheet.pdf" "$work/data.csv" 21 2

# A roll: one label per page, the page the label's size.
make_records "$work/roll.csv" 3
"$tagpress" "$work/roll.csv" "$work/plain.bcf" -p -h --output="$work/roll.pdf" --stock=roll-50x30 ||
  fail "roll run exited with $?"
[ "$(pages_of "$work/roll.pdf")" = 3 ] || fail "the roll printed $(pages_of "$work/roll.pdf") pages"
pdfinfo "$work/roll.pdf" | grep -q '^Page size: *142 x 86 pts' || fail "roll page: $(pdfinfo "$work/roll.pdf" | grep 'Page size')"

# The working template keeps the template's own layout.
grep -aq '^LabelWidth=40' "$TAGPRESS_HOME/Default.bct" || fail "the stock was kept in the working template"
grep -aq '^Cols=0' "$TAGPRESS_HOME/Default.bct" || fail "the stock's columns were kept in the working template"

# The user's own stock, and a bad line of stocks.ini named on stderr.
printf '[Mine]\r\nPageWidth=210\r\nPageHeight=297\r\nLabelWidth=100\r\nLabelHeight=60\r\nColumns=2\r\nRows=4\r\nMarginLeft=5\r\nMarginTop=10\r\n[Broken]\r\nRows=many\r\n' \
  > "$TAGPRESS_HOME/stocks.ini"
"$tagpress" "$work/roll.csv" "$work/plain.bcf" -p -h --output="$work/mine.pdf" --stock=Mine 2>"$work/err" ||
  fail "own stock run exited with $?"
[ "$(pages_of "$work/mine.pdf")" = 1 ] || fail "own stock printed $(pages_of "$work/mine.pdf") pages"
grep -q "stocks.ini 第 11 行" "$work/err" || fail "the bad line is not named: $(cat "$work/err")"

# Unknown stock: exit 1, a clear error, nothing written.
status=0
"$tagpress" "$work/roll.csv" "$work/plain.bcf" -p -h --output="$work/none.pdf" --stock=NoSuchStock \
  2>"$work/err" || status=$?
[ "$status" = 1 ] || fail "an unknown stock ended with status $status"
grep -q '"NoSuchStock"' "$work/err" || fail "the error does not name the stock: $(cat "$work/err")"
[ ! -e "$work/none.pdf" ] || fail "an unknown stock still wrote a PDF"
echo "1 passed, 0 failed"
