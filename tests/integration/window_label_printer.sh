#!/usr/bin/env bash
# Printing from the layout page on a label printer: a CUPS raw queue whose
# printers.ini section says ZPL, its device a network printer's port served
# by this test. The window's preview shows one label a page at the printer's
# dots and says so; its print sends exactly the bytes that
# -p -h --output=FILE.zpl writes for the same job. A queue that refuses the
# job is an error naming the printer.
set -euo pipefail
tagpress=$1
window_tests=$2
source_dir=$3
here=$(dirname "$0")
source "$here/common.sh"


work=$(mktemp -d)
started=""
listener=""
cleanup() {
  [ -n "$listener" ] && kill "$listener" 2>/dev/null || true
  lpadmin -x WINZPL 2>/dev/null || true
  stop_cupsd
  rm -rf "$work"
}
trap cleanup EXIT
export TAGPRESS_HOME=$work/home
mkdir -p "$TAGPRESS_HOME"

start_cupsd

start_raw_listener "$work"
lpadmin -p WINZPL -v "socket://127.0.0.1:$(cat "$work/port")" -E -m raw 2>"$work/lpadmin.err" ||
  fail "lpadmin refused the raw queue: $(cat "$work/lpadmin.err")"
printf '[WINZPL]\r\nLanguage=ZPL\r\nLanguageDpi=203\r\n' > "$TAGPRESS_HOME/printers.ini"

make_records "$work/data.csv" 5
tpl=$source_dir/examples/template.bcf
"$tagpress" "$work/data.csv" "$tpl" -p -h --output="$work/job.zpl" || fail "--output exited with $?"

TAGPRESS_TEST_LABEL_QUEUE=WINZPL TAGPRESS_TEST_LABEL_DATA=$work/data.csv TAGPRESS_TEST_LABEL_TEMPLATE=$tpl \
  QT_QPA_PLATFORM=offscreen "$window_tests" --gtest_filter='*ALabelPrinterGetsTheLabelsInItsLanguage' >"$work/window.log" 2>&1 || fail "the window test failed: $(tail -n 30 "$work/window.log")"
grep -q "\[  PASSED  \] 1 test" "$work/window.log" || fail "the window test did not run: $(tail -n 30 "$work/window.log")"
grep -q "SKIPPED" "$work/window.log" && fail "the window test was skipped: $(tail -n 30 "$work/window.log")"

# The spooler's socket backend delivers the job and closes the connection.
await_raw_delivery WINZPL
cmp -s "$work/received" "$work/job.zpl" || fail "the printer received other bytes than --output writes"

# A queue that refuses jobs: the window's print is an error naming it.
cupsreject WINZPL 2>/dev/null || /usr/sbin/cupsreject WINZPL
TAGPRESS_TEST_REFUSING_QUEUE=WINZPL QT_QPA_PLATFORM=offscreen "$window_tests" \
  --gtest_filter='*ALabelPrinterThatRefusesTheJobIsReported' >"$work/refused.log" 2>&1 ||
  fail "the refused job's window test failed: $(tail -n 30 "$work/refused.log")"
grep -q "\[  PASSED  \] 1 test" "$work/refused.log" || fail "the refused job's test did not run"
echo "window label printer: all checks passed"
