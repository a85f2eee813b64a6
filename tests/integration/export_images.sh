#!/usr/bin/env bash
# tagpress --export=DIR data.csv template.bcf writes one 24-bit BMP per record
# that an independent reader decodes to the record's digits; the exit status
# tells whether every record was exported.
set -euo pipefail
tagpress=$1
source_dir=$2
source "$(dirname "$0")/common.sh"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export TAGPRESS_HOME=$work/home

make_records "$work/data.csv" 12
"$tagpress" --export="$work/images" --dpi=203 "$work/data.csv" "$source_dir/examples/template.bcf" >"$work/log" ||
  fail "tagpress exited with $?"
[ "$(tail -n 1 "$work/log")" = "全部12个条码已成功导出！" ] || fail "unexpected summary: $(cat "$work/log")"
while IFS=, read -r digits _; do
  image="$work/images/$digits.bmp"
  [ -f "$image" ] || fail "no image for $digits"
  file "$image" | grep -q "x 24, .*resolution 7992 x 7992 px/m" || fail "not a 24-bit BMP at 203 dpi: $(file "$image")"
  [ "$(zbarimg --nodbus -q "$image" 2>/dev/null)" = "EAN-13:$digits" ] || fail "$image does not read as $digits"
done < "$work/data.csv"

# Existing files kept: every record is an error, and the status says so.
# Each failure goes to stderr; stdout keeps the opening line and the summary.
if "$tagpress" --export="$work/images" --keep-existing "$work/data.csv" "$source_dir/examples/template.bcf" \
  >"$work/log" 2>"$work/err"; then
  fail "a run without any exported image reported success"
fi
[ "$(tail -n 1 "$work/log")" = "发生12个错误, 没有任何条码被导出！" ] || fail "unexpected summary: $(cat "$work/log")"
[ "$(wc -l < "$work/log")" = 2 ] || fail "row failures on stdout: $(cat "$work/log")"
[ "$(grep -c "已存在" "$work/err")" = 12 ] || fail "row failures missing from stderr: $(cat "$work/err")"

# The same digits twice and a dangling symbolic link with a record's name:
# every image gets a name of its own, and the link itself is replaced.
tpl=$source_dir/examples/template.bcf
first=$(head -n 1 "$work/data.csv" | cut -d, -f1)
{ head -n 1 "$work/data.csv"; head -n 1 "$work/data.csv"; } >"$work/twice.csv"
mkdir -p "$work/linked"
ln -s "$work/outside.bmp" "$work/linked/$first.bmp"
"$tagpress" --export="$work/linked" "$work/twice.csv" "$tpl" >"$work/log" || fail "twice: exited with $?"
[ ! -e "$work/outside.bmp" ] || fail "an image was written through a symbolic link"
[ ! -L "$work/linked/$first.bmp" ] || fail "the symbolic link was kept"
for image in "$work/linked/$first.bmp" "$work/linked/${first}_2.bmp"; do
  [ "$(zbarimg --nodbus -q "$image" 2>/dev/null)" = "EAN-13:$first" ] || fail "$image does not read as $first"
done
grep -q "${first}_2.bmp" "$work/log" || fail "the log does not name the second file: $(cat "$work/log")"

# A wrong check digit is replaced with a warning on stderr; --strict writes
# no image for it and ends with status 1.
printf '6901234567890,,\r\n' >"$work/wrong.csv"
"$tagpress" --export="$work/wrong" "$work/wrong.csv" "$tpl" >"$work/log" 2>"$work/err" ||
  fail "a warning ended the run with $?"
grep -q '"6901234567890".*"6901234567892"' "$work/err" || fail "no warning: $(cat "$work/err")"
[ "$(zbarimg --nodbus -q "$work/wrong/6901234567890.bmp" 2>/dev/null)" = "EAN-13:6901234567892" ] ||
  fail "the image does not carry the digits the warning names"
if "$tagpress" --export="$work/strict" --strict "$work/wrong.csv" "$tpl" >"$work/log" 2>"$work/err"; then
  fail "--strict reported success for a replaced check digit"
fi
[ ! -e "$work/strict/6901234567890.bmp" ] || fail "--strict wrote an image for a replaced check digit"

# A resolution that makes no image is refused before anything is written.
if "$tagpress" --export="$work/none" --dpi=0 "$work/data.csv" 2>"$work/err"; then
  fail "dpi 0 reported success"
fi
grep -q "dpi" "$work/err" || fail "no message for dpi 0"
[ ! -e "$work/none" ] || fail "a refused run created its folder"
echo "1 passed, 0 failed"
