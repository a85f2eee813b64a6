#!/usr/bin/env bash
# tagpress data.csv template.bcf -p -h prints on the default printer: a real
# CUPS spooler with its PDF printer. The PDF it writes holds every record.
set -euo pipefail
tagpress=$1
source_dir=$2
source "$(dirname "$0")/common.sh"


work=$(mktemp -d)
started=""
cleanup() {
  stop_cupsd
  rm -rf "$work"
}
trap cleanup EXIT

start_cupsd
lpadmin -p PDF -v cups-pdf:/ -E -m lsb/usr/cups-pdf/CUPS-PDF_opt.ppd
lpadmin -d PDF

# cups-pdf writes into PDF/ in the job owner's home as the user database has it.
out_dir="$(getent passwd "$(id -un)" | cut -d: -f6)/PDF"
mkdir -p "$out_dir"

export TAGPRESS_HOME=$work/home

# print_spooled DATA TEMPLATE PDF: prints on the default printer and copies
# the file the spooler wrote to PDF.
print_spooled() {
  local before pdf
  before=$(ls "$out_dir" 2>/dev/null | wc -l)
  "$tagpress" "$1" "$2" -p -h || fail "tagpress exited with $?"
  # Wait for the job to leave the queue and its file to appear.
  for _ in $(seq 1 150); do
    if [ -z "$(lpstat -o PDF 2>/dev/null)" ] && [ "$(ls "$out_dir" | wc -l)" -gt "$before" ]; then break; fi
    sleep 0.2
  done
  pdf=$(ls -t "$out_dir"/*.pdf 2>/dev/null | head -n 1)
  [ -n "$pdf" ] || fail "the spooler wrote no PDF"
  cp "$pdf" "$3"
  rm -f "$pdf"
}

make_records "$work/data.csv" 40
print_spooled "$work/data.csv" "$source_dir/examples/template.bcf" "$work/spooled.pdf"
# The PDF printer's printable area is smaller than the page; the grid still
# takes 4 columns and 8 rows of 40 x 30 mm labels.
check_pages "$work/spooled.pdf" "$work/data.csv" 32 2

# SIGTERM in the middle of a long job: the job never reaches the spooler, the
# status is 128 + 15, and the spool file the job was writing is gone.
make_records "$work/long.csv" 20000
before=$(ls "$out_dir" | wc -l)
"$tagpress" "$work/long.csv" "$source_dir/examples/template.bcf" -p -h 2>/dev/null &
pid=$!
spool=""
for _ in $(seq 1 500); do
  spool=$(find /proc/$pid/fd -printf '%l\n' 2>/dev/null | grep -E "^${TMPDIR:-/tmp}/[^/]+$" | head -n 1 || true)
  [ -n "$spool" ] && [ -s "$spool" ] && break
  sleep 0.02
done
[ -n "$spool" ] || fail "the job did not start writing its spool file"
kill -TERM $pid
status=0
wait $pid || status=$?
[ "$status" = 143 ] || fail "SIGTERM ended the print with status $status"
[ ! -e "$spool" ] || fail "the spool file $spool was left behind"
sleep 1
[ -z "$(lpstat -o PDF 2>/dev/null)" ] || fail "a stopped job reached the spooler: $(lpstat -o PDF)"
[ "$(ls "$out_dir" | wc -l)" = "$before" ] || fail "a stopped job was printed"

# The labels land on the printer's paper where the PDF output puts them:
# margins count from the paper's edge on both paths. Labels only, so that
# the ink is theirs alone.
grep -av '^PrintCutLine=\|^PrintHeaderFooter=' "$source_dir/examples/template.bcf" > "$work/labels.bcf"
printf 'PrintCutLine=0\r\nPrintHeaderFooter=0\r\n' >> "$work/labels.bcf"
make_records "$work/few.csv" 6
print_spooled "$work/few.csv" "$work/labels.bcf" "$work/labels-spooled.pdf"
"$tagpress" "$work/few.csv" "$work/labels.bcf" -p -h --output="$work/labels-direct.pdf" ||
  fail "tagpress --output exited with $?"
pdftoppm -r 300 -gray -f 1 -l 1 "$work/labels-spooled.pdf" "$work/spooled"
pdftoppm -r 300 -gray -f 1 -l 1 "$work/labels-direct.pdf" "$work/direct"
read -r sl st sr sb < <(ink_box "$(ls "$work"/spooled-*1.pgm)")
read -r dl dt dr db < <(ink_box "$(ls "$work"/direct-*1.pgm)")
[ "$sl" != none ] && [ "$dl" != none ] || fail "no labels on the page"
for pair in "$sl $dl" "$st $dt" "$sr $dr" "$sb $db"; do
  set -- $pair
  d=$(($1 - $2))
  ((d >= -1 && d <= 1)) || fail "the spooled labels lie at $sl,$st-$sr,$sb; the PDF output's at $dl,$dt-$dr,$db (300 dpi)"
done

# The printer's calibration in printers.ini moves every page printed on it
# (3 mm right, 4 mm down: 35.4 and 47.2 dots at 300 dpi); a PDF file is not
# calibrated unless asked for.
mkdir -p "$TAGPRESS_HOME"
printf '[PDF]\r\nOffsetXMm=3\r\nOffsetYMm=4\r\n' > "$TAGPRESS_HOME/printers.ini"
print_spooled "$work/few.csv" "$work/labels.bcf" "$work/calibrated-spooled.pdf"
"$tagpress" "$work/few.csv" "$work/labels.bcf" -p -h --output="$work/uncalibrated.pdf" ||
  fail "tagpress --output exited with $?"
rm -f "$work"/spooled-*.pgm "$work"/direct-*.pgm
pdftoppm -r 300 -gray -f 1 -l 1 "$work/calibrated-spooled.pdf" "$work/spooled"
pdftoppm -r 300 -gray -f 1 -l 1 "$work/uncalibrated.pdf" "$work/direct"
read -r cl ct cr cb < <(ink_box "$(ls "$work"/spooled-*1.pgm)")
read -r ul ut ur ub < <(ink_box "$(ls "$work"/direct-*1.pgm)")
for pair in "$cl $dl 35" "$ct $dt 47" "$cr $dr 35" "$cb $db 47" "$ul $dl 0" "$ut $dt 0"; do
  set -- $pair
  d=$(($1 - $2 - $3))
  ((d >= -1 && d <= 1)) || fail "calibrated labels at $cl,$ct-$cr,$cb, PDF output at $ul,$ut; uncalibrated at $dl,$dt-$dr,$db"
done
echo "1 passed, 0 failed"
