#!/usr/bin/env bash
# tagpress data.csv template.bcf -p -h --output=FILE.pdf writes the pages into
# a PDF file; each page decodes to its records.
set -euo pipefail
tagpress=$1
source_dir=$2
source "$(dirname "$0")/common.sh"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export TAGPRESS_HOME=$work/home

make_records "$work/data.csv" 40
"$tagpress" "$work/data.csv" "$source_dir/examples/template.bcf" -p -h --output="$work/out.pdf" ||
  fail "tagpress exited with $?"
[ -s "$work/out.pdf" ] || fail "no PDF written"
# 40 x 30 mm labels on A4: 4 columns, 8 rows.
check_pages "$work/out.pdf" "$work/data.csv" 32 2
[ -f "$work/home/Default.bct" ] || fail "the working template was not written"

# Any number of drawing threads gives the same pages, with texts that differ
# from label to label (a number counted from the digits, today's date).
cut -d, -f1 "$work/data.csv" |
  sed "s/\$/,\"No. [StrInc(条码数字, 9, 13, 7)]\",\"[FormatDateTime('yyyy-mm-dd', Today)]\"\r/" |
  iconv -f UTF-8 -t GBK > "$work/counted.csv"
for jobs in 1 4; do
  "$tagpress" "$work/counted.csv" "$source_dir/examples/template.bcf" -p -h --jobs=$jobs --output="$work/jobs$jobs.pdf" ||
    fail "--jobs=$jobs exited with $?"
  pdftoppm -r 100 -gray "$work/jobs$jobs.pdf" "$work/jobs$jobs"
done
for page in "$work"/jobs1-*.pgm; do
  cmp -s "$page" "${page/jobs1-/jobs4-}" || fail "--jobs=4 drew $(basename "$page") otherwise than --jobs=1"
done
[ "$(ls "$work"/jobs4-*.pgm | wc -l)" = 2 ] || fail "--jobs=4 wrote other pages than --jobs=1"
pdftotext "$work/jobs4.pdf" - > "$work/jobs4.txt"
grep -q "^No\.$" "$work/jobs4.txt" && grep -q "^6900000000021$" "$work/jobs4.txt" ||
  fail "the counted texts are missing"

# A missing data file with -p -h is an error, not a silent success.
if "$tagpress" "$work/missing.csv" "$source_dir/examples/template.bcf" -p -h --output="$work/x.pdf" 2>"$work/err"; then
  fail "a missing data file reported success"
fi
grep -q "missing.csv" "$work/err" || fail "the error does not name the file: $(cat "$work/err")"

# A label larger than the page is an error.
printf 'LabelWidth=500\r\nLabelHeight=30\r\nBarType=14\r\n' > "$work/huge.bcf"
if "$tagpress" "$work/data.csv" "$work/huge.bcf" -p -h --output="$work/y.pdf" 2>"$work/err"; then
  fail "a label that does not fit reported success"
fi
# A header with no room above the grid is refused, and nothing is written.
grep -av '^PrintHeaderFooter=\|^PageTopGap=' "$source_dir/examples/template.bcf" > "$work/header.bcf"
printf 'PrintHeaderFooter=-1\r\nPageLeftHeader=Header\r\nPageTopGap=1\r\n' >> "$work/header.bcf"
if "$tagpress" "$work/data.csv" "$work/header.bcf" -p -h --output="$work/header.pdf" 2>"$work/err"; then
  fail "a header outside the printable area reported success"
fi
grep -q "页眉页脚" "$work/err" || fail "the error does not say what is wrong: $(cat "$work/err")"
[ ! -e "$work/header.pdf" ] || fail "a refused run wrote $(pdfinfo "$work/header.pdf" | sed -n 's/^Pages: *//p') page(s)"
echo "1 passed, 0 failed"
