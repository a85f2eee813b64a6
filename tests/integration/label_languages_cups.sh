#!/usr/bin/env bash
# tagpress -p -h --printer=QUEUE --language=zpl sends the job as raw data to a
# CUPS queue: a real spooler whose raw queue's device is a network printer's
# port served by this test. The printer receives exactly the bytes that
# --output=FILE.zpl writes for the same job. A queue that does not exist is
# an error naming it, and nothing is printed.
set -euo pipefail
tagpress=$1
source_dir=$2
here=$(dirname "$0")
source "$here/common.sh"


work=$(mktemp -d)
started=""
listener=""
cleanup() {
  [ -n "$listener" ] && kill "$listener" 2>/dev/null || true
  lpadmin -x RAWZPL 2>/dev/null || true
  stop_cupsd
  rm -rf "$work"
}
trap cleanup EXIT
export TAGPRESS_HOME=$work/home

start_cupsd

start_raw_listener "$work"
# CUPS 2.4 warns that raw queues are deprecated, and still makes them.
lpadmin -p RAWZPL -v "socket://127.0.0.1:$(cat "$work/port")" -E -m raw 2>"$work/lpadmin.err" ||
  fail "lpadmin refused the raw queue: $(cat "$work/lpadmin.err")"

make_records "$work/data.csv" 5
tpl=$source_dir/examples/template.bcf
"$tagpress" "$work/data.csv" "$tpl" -p -h --output="$work/job.zpl" || fail "--output exited with $?"
"$tagpress" "$work/data.csv" "$tpl" -p -h --printer=RAWZPL --language=zpl || fail "the raw job exited with $?"
# The spooler's socket backend delivers the job and closes the connection.
await_raw_delivery RAWZPL
cmp -s "$work/received" "$work/job.zpl" || fail "the printer received other bytes than --output writes"

status=0
"$tagpress" "$work/data.csv" "$tpl" -p -h --printer=NOSUCHQUEUE --language=tspl 2>"$work/err" || status=$?
[ "$status" = 1 ] || fail "a missing queue ended with status $status"
grep -q "NOSUCHQUEUE" "$work/err" || fail "the error does not name the queue: $(cat "$work/err")"
echo "raw CUPS queue: all checks passed"
