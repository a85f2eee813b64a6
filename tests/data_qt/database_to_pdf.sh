#!/usr/bin/env bash
# Records from databases printed to PDF: a PostgreSQL server started here
# (initdb into a temporary folder, a Unix socket in it, run by an
# unprivileged user, a password from TAGPRESS_DB_PASSWORD) and a SQLite file;
# each page decodes to its records and shows each record's price, drawn by
# the template's lower line ￥[Format('%.2f', 价格)]. A workbook goes the same
# way, from a sheet named on the command line. Failures (a wrong password, a query error, a server that ends the
# query) exit 1 with the driver's reason.
set -euo pipefail
tagpress=$1
source_dir=$2
source "$source_dir/tests/integration/common.sh"

pg_bin=$(ls -d /usr/lib/postgresql/*/bin | sort -V | tail -n 1)
work=$(mktemp -d)
chmod 755 "$work"
pg=$work/pg
mkdir "$pg"
export TAGPRESS_HOME=$work/home

# The server refuses to run as root: it runs as nobody then.
as_server_user() {
  if [ "$(id -u)" -eq 0 ]; then runuser -u nobody -- "$@"; else "$@"; fi
}
[ "$(id -u)" -eq 0 ] && chown nobody "$pg"

stop_server() {
  if [ -f "$pg/data/postmaster.pid" ]; then
    as_server_user "$pg_bin/pg_ctl" -D "$pg/data" -m immediate stop >/dev/null 2>&1 || true
  fi
  rm -rf "$work"
}
trap stop_server EXIT

echo 'Tea-Pass 1' > "$pg/password"
chmod 644 "$pg/password"
as_server_user "$pg_bin/initdb" -D "$pg/data" -U clerk --auth=scram-sha-256 --pwfile="$pg/password" \
  -E UTF8 --locale=C.UTF-8 >"$work/initdb.log" 2>&1 || fail "initdb: $(tail -n 5 "$work/initdb.log")"
as_server_user "$pg_bin/pg_ctl" -D "$pg/data" -l "$pg/server.log" -w \
  -o "-k $pg -c listen_addresses=''" start >/dev/null || fail "the server did not start: $(cat "$pg/server.log")"
export PGPASSWORD='Tea-Pass 1'
psql -q -h "$pg" -U clerk -d postgres -c 'CREATE DATABASE shop' || fail "createdb"

# 40 EAN-13 records; the price of record i is i + 0.5.
make_records "$work/data.csv" 40
awk -F, '{ printf "%s,%s %d,%d.5\n", $1, "Green Tea", NR, NR }' "$work/data.csv" > "$work/goods.csv"
psql -q -h "$pg" -U clerk -d shop \
  -c 'CREATE TABLE goods (code TEXT, name TEXT, price NUMERIC(8,2))' \
  -c "\\copy goods FROM '$work/goods.csv' WITH (FORMAT csv)" || fail "loading the table"
sqlite3 "$work/shop.db" 'CREATE TABLE goods (code TEXT, name TEXT, price REAL)' \
  ".import --csv $work/goods.csv goods" || fail "making the SQLite file"

# The template prints the price from the record's field 价格.
price_line=$(printf '%s' "￥[Format('%.2f', 价格)]" | iconv -f UTF-8 -t GB18030)
{
  grep -av '^DownText=\|^FieldDownText=' "$source_dir/examples/template.bcf"
  printf 'DownText=%s\r\nFieldDownText=%s\r\n' "$price_line" "$price_line"
} > "$work/price.bcf"

query='SELECT code, name AS 名称, price AS 价格 FROM goods ORDER BY code'
export TAGPRESS_DB_PASSWORD='Tea-Pass 1'
check_source() {  # NAME TAGPRESS-ARGUMENTS...
  local name=$1
  shift
  "$tagpress" "$@" "$work/price.bcf" -p -h --output="$work/$name.pdf" 2>"$work/err" ||
    fail "$name: tagpress exited with $?: $(cat "$work/err")"
  check_pages "$work/$name.pdf" "$work/data.csv" 32 2
  local text
  text=$(pdftotext "$work/$name.pdf" -)
  for i in 1 17 32 33 40; do
    grep -q "￥$i.50" <<<"$text" || fail "$name: record $i's price ￥$i.50 is not printed"
  done
  rm -f "$work"/page-*
}
check_source postgresql --db="postgresql://clerk@%2F${pg//\//%2F}/shop" --query="$query"
check_source sqlite --db="sqlite:$work/shop.db" --query="$query"
/usr/bin/python3 - "$work/goods.csv" "$work/goods.xlsx" <<'PY'
import csv, sys, openpyxl
wb = openpyxl.Workbook()
wb.active.title = "说明"
ws = wb.create_sheet("商品")
ws.append(["条码", "名称", "价格"])
for code, name, price in csv.reader(open(sys.argv[1])):
    ws.append([int(code), name, float(price)])
    ws.cell(row=ws.max_row, column=3).number_format = "0.00"
wb.save(sys.argv[2])
PY
check_source workbook "$work/goods.xlsx" --header --sheet=商品

# Refusals: exit 1, the driver's reason, nothing printed.
refused() {  # REASON TAGPRESS-ARGUMENTS...
  local reason=$1
  shift
  if "$tagpress" "$@" "$work/price.bcf" -p -h --output="$work/refused.pdf" 2>"$work/err"; then
    fail "reported success: $*"
  fi
  grep -q -- "$reason" "$work/err" || fail "the error does not say \"$reason\": $(cat "$work/err")"
  [ ! -e "$work/refused.pdf" ] || fail "a refused run wrote a PDF"
}
pg_url="postgresql://clerk@%2F${pg//\//%2F}/shop"
TAGPRESS_DB_PASSWORD=wrong refused "password authentication failed" --db="$pg_url" --query="$query"
refused 'relation "nothing" does not exist' --db="$pg_url" --query='SELECT * FROM nothing'
# The server ends the query part way: the backend terminates itself.
refused "query failed" --db="$pg_url" \
  --query='SELECT code, name, CASE WHEN price > 20 THEN pg_terminate_backend(pg_backend_pid())::int ELSE 0 END FROM goods'
# The password never shows in the process list: it is not on the command line.
refused "password is never written" --db="postgresql://clerk:secret@%2Ftmp/shop" --query="$query"
echo "1 passed, 0 failed"
