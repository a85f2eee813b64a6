# Helpers shared by the end-to-end print tests.

fail() { echo "FAIL: $*" >&2; exit 1; }

# make_records FILE COUNT: EAN-13 records 690000000001.. (up to 999,999) with their check digits.
make_records() {
  local file=$1 count=$2 i body sum d k
  : > "$file"
  for ((i = 1; i <= count; i++)); do
    body=$(printf '690000%06d' "$i")
    sum=0
    for ((k = 0; k < 12; k++)); do
      d=${body:k:1}
      if ((k % 2)); then sum=$((sum + 3 * d)); else sum=$((sum + d)); fi
    done
    printf '%s%d,shop,item %d\r\n' "$body" $(((10 - sum % 10) % 10)) "$i" >> "$file"
  done
}

# expected_page FILE FIRST LAST: the digits of records FIRST..LAST, sorted.
expected_page() {
  sed -n "$2,$3p" "$1" | cut -d, -f1 | sort
}

# decoded_page PNG: the EAN-13 digits zbar reads on a page image, sorted.
decoded_page() {
  zbarimg --nodbus -q "$1" 2>/dev/null | sed -n 's/^EAN-13://p' | sort
}

# check_pages PDF DATA PER_PAGE PAGES: every page holds exactly its records.
check_pages() {
  local pdf=$1 data=$2 per_page=$3 pages=$4 work
  work=$(dirname "$pdf")
  local count
  count=$(pdfinfo "$pdf" | sed -n 's/^Pages: *//p')
  [ "$count" = "$pages" ] || fail "expected $pages pages, got $count"
  pdftoppm -r 300 -gray "$pdf" "$work/page"
  local total
  total=$(wc -l < "$data")
  for ((p = 1; p <= pages; p++)); do
    local image
    image=$(ls "$work"/page-*"$p".pgm | head -n 1)
    local first=$(((p - 1) * per_page + 1)) last=$((p * per_page))
    ((last > total)) && last=$total
    diff <(expected_page "$data" "$first" "$last") <(decoded_page "$image") > "$work/diff.txt" ||
      fail "page $p does not hold records $first to $last: $(head -c 400 "$work/diff.txt")"
  done
}

# ink_box PGM: "left top right bottom" of the pixels darker than mid-grey.
ink_box() {
  python3 - "$1" <<'PY'
import sys
data = open(sys.argv[1], "rb").read()
at = 0
fields = []
while len(fields) < 4:  # magic, width, height, maximum
    end = data.index(b"\n", at)
    fields += data[at:end].split()
    at = end + 1
width, height = int(fields[1]), int(fields[2])
dark = bytes(1 if v < 128 else 0 for v in range(256))
box = None
for y in range(height):
    row = data[at + y * width:at + (y + 1) * width].translate(dark)
    left = row.find(1)
    if left < 0:
        continue
    right = row.rfind(1)
    box = [left, y, right, y] if box is None else [min(box[0], left), box[1], max(box[2], right), y]
print(*box) if box else print("none")
PY
}

# start_cupsd: makes sure a CUPS scheduler runs; sets started=yes when this
# script started it (stop it with stop_cupsd in the script's clean-up).
start_cupsd() {
  command -v cupsd >/dev/null || PATH=$PATH:/usr/sbin
  command -v cupsd >/dev/null || fail "cupsd is not installed"
  if ! lpstat -r 2>/dev/null | grep -q "is running"; then
    cupsd
    started=yes
    for _ in $(seq 1 50); do lpstat -r 2>/dev/null | grep -q "is running" && break; sleep 0.2; done
    lpstat -r | grep -q "is running" || fail "cupsd did not start"
  fi
}

# stop_cupsd: stops the scheduler when start_cupsd started it.
stop_cupsd() {
  if [ -n "${started:-}" ] && [ -f /run/cups/cupsd.pid ]; then kill "$(cat /run/cups/cupsd.pid)" 2>/dev/null || true; fi
}

# start_raw_listener DIR [OPTION...]: a network printer's port
# (raw_listener.py, given the options) that writes what it receives to
# DIR/received; its port in DIR/port, its process in $listener.
start_raw_listener() {
  rm -f "$1/port"
  python3 "$(dirname "${BASH_SOURCE[0]}")/raw_listener.py" "$1/port" "$1/received" "${@:2}" &
  listener=$!
  for _ in $(seq 1 100); do [ -s "$1/port" ] && break; sleep 0.1; done
  [ -s "$1/port" ] || fail "the listener did not start"
}

# await_raw_delivery QUEUE: waits until the spooler has delivered the job to
# the listener and the listener has ended well.
await_raw_delivery() {
  for _ in $(seq 1 300); do kill -0 "$listener" 2>/dev/null || break; sleep 0.1; done
  kill -0 "$listener" 2>/dev/null && fail "the spooler did not deliver the job: $(lpstat -o "$1" 2>&1)"
  wait "$listener" || fail "the listener failed"
  listener=""
}
