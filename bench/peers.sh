#!/usr/bin/env bash
# tagpress side by side with its peers on the same jobs, on this machine, in
# one run; prints labels (or images) per second of CPU time, peak memory and
# the ratios.
#   bench/peers.sh [build-dir] [labels-to-pdf] [big-run] [images]
# Defaults: 2,000 labels to PDF against glabels-3-batch (40 x 30 mm EAN-13
# with two text lines, 4 x 8 on A4), 100,000 labels to PDF, and 10,000 images
# at 300 dpi (1-bit BMP and PNG) against zint --batch writing EAN-13 images of
# at least the same pixel size. The peers come from scripts/setup.sh.
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=${1:-build}
labels=${2:-2000}
big=${3:-100000}
images=${4:-10000}
source tests/integration/common.sh
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export TAGPRESS_HOME=$work/home QT_QPA_PLATFORM=offscreen
tagpress=$build_dir/app/tagpress

# timed NAME COUNT COMMAND...: runs the command, prints a row of figures and
# leaves the rate (per CPU second) in $rate.
timed() {
  local name=$1 count=$2
  shift 2
  /usr/bin/time -f '%e %U %S %M' -o "$work/time" "$@" > /dev/null 2>&1
  read -r wall user sys kb < "$work/time"
  local cpu
  cpu=$(echo "$user + $sys" | bc -l)
  rate=$(echo "$count / $cpu" | bc -l)
  printf '%-34s %8d %8s %8.2f %10.0f %8.1f\n' "$name" "$count" "$wall" "$cpu" "$rate" "$(echo "$kb / 1024" | bc -l)"
}
ratio() { printf '  ratio %s: %.2f\n' "$1" "$(echo "$2 / $3" | bc -l)"; }

# The glabels template of the same label: EAN-13 from field 1, the two text
# fields above and below, merged from the same CSV file. glabels places an
# object through its affine matrix (a0..a5): without one it is drawn at zero
# size and the pages come out blank, so every object carries the identity.
glabels_template() {
  local identity='a0="1" a1="0" a2="0" a3="1" a4="0" a5="0"'
  cat > "$work/label.glabels" <<XML
<?xml version="1.0"?>
<Glabels-document xmlns="http://glabels.org/xmlns/3.0/">
  <Template brand="bench" part="40x30" size="A4" description="40 x 30 mm, 4 x 8">
    <Meta category="label"/>
    <Label-rectangle id="0" width="40mm" height="30mm" round="0mm" x_waste="0mm" y_waste="0mm">
      <Markup-margin size="1mm"/>
      <Layout nx="4" ny="8" x0="10mm" y0="12mm" dx="48mm" dy="34mm"/>
    </Label-rectangle>
  </Template>
  <Objects id="0" rotate="False">
    <Object-text x="2mm" y="1mm" w="36mm" h="5mm" $identity justify="Center" valign="Top" auto_shrink="False">
      <Span font_family="Sans" font_size="8" font_weight="Regular" font_italic="False" color="0x000000ff" line_spacing="1"><Field name="2"/></Span>
    </Object-text>
    <Object-barcode field="1" x="4mm" y="6mm" w="32mm" h="16mm" $identity backend="gnu-barcode" style="EAN-13" text="True" checksum="True" color="0x000000ff"/>
    <Object-text x="2mm" y="24mm" w="36mm" h="5mm" $identity justify="Center" valign="Top" auto_shrink="False">
      <Span font_family="Sans" font_size="8" font_weight="Regular" font_italic="False" color="0x000000ff" line_spacing="1"><Field name="3"/></Span>
    </Object-text>
  </Objects>
  <Merge type="Text/Comma" src="$work/records.csv"/>
</Glabels-document>
XML
}

# decoded_labels PDF FIRST LAST: how many of the records' digits zbar reads on
# pages FIRST..LAST of a PDF file, each page rendered at 300 dpi.
decoded_labels() {
  rm -f "$work"/scan-*.pgm
  pdftoppm -r 300 -gray -f "$2" -l "$3" "$1" "$work/scan"
  local page
  for page in "$work"/scan-*.pgm; do zbarimg --nodbus -q "$page" 2>/dev/null || true; done |
    sed -n 's/^EAN-13://p' | sort | comm -12 - <(tr -d '\r' < "$work/records.csv" | cut -d, -f1 | sort) | wc -l
}

# records COUNT: the EAN-13 records with an upper and a lower text.
records() {
  make_records "$work/digits.csv" "$1"
  tr -d '\r' < "$work/digits.csv" | cut -d, -f1 | sed 's/$/,Item,Lot 42\r/' > "$work/records.csv"
}

printf '%-34s %8s %8s %8s %10s %8s\n' job count wall-s cpu-s per-cpu-s "peak MB"

records "$labels"
glabels_template
timed "glabels-3-batch, PDF" "$labels" glabels-3-batch -i "$work/records.csv" -o "$work/glabels.pdf" "$work/label.glabels"
peer=$rate
glabels_pages=$(pdfinfo "$work/glabels.pdf" | sed -n 's/^Pages: *//p')
printf '  glabels pages: %s of %s\n' "$glabels_pages" $(((labels + 31) / 32))
[ "$glabels_pages" -ge $(((labels + 31) / 32)) ] ||
  echo "  WARNING: glabels did not merge the records; its rate is not comparable"
# The first two pages must carry the records' barcodes, or glabels drew
# something cheaper than the label and its rate is not comparable.
checked=$((labels < 64 ? labels : 64))
glabels_decoded=$(decoded_labels "$work/glabels.pdf" 1 2)
printf '  glabels barcodes read on pages 1-2: %s of %s\n' "$glabels_decoded" "$checked"
[ "$glabels_decoded" -eq "$checked" ] || echo "  WARNING: glabels' pages lack barcodes; its rate is not comparable"
timed "tagpress -p -h, PDF" "$labels" "$tagpress" "$work/records.csv" examples/template.bcf -p -h \
  --output="$work/tagpress.pdf"
printf '  tagpress pages: %s, barcodes read on pages 1-2: %s of %s\n' \
  "$(pdfinfo "$work/tagpress.pdf" | sed -n 's/^Pages: *//p')" "$(decoded_labels "$work/tagpress.pdf" 1 2)" "$checked"
ratio "tagpress / glabels (goal 10)" "$rate" "$peer"

records "$big"
timed "tagpress -p -h, PDF" "$big" "$tagpress" "$work/records.csv" examples/template.bcf -p -h \
  --output="$work/tagpress.pdf"

records "$images"
tr -d '\r' < "$work/digits.csv" | cut -d, -f1 | cut -c1-12 > "$work/digits.txt"
mkdir -p "$work/zint"
# Scale 2.5 and height 63 give 565 x 355 pixels, more than the 472 x 354 of
# the label at 300 dpi.
for format in bmp png; do
  rm -rf "$work/zint" && mkdir -p "$work/zint"
  timed "zint --batch, $format" "$images" zint --batch -b 13 --filetype=$format --scale=2.5 --height=63 \
    -o "$work/zint/~~~~~~.$format" --input="$work/digits.txt"
  peer=$rate
  ours=$([ "$format" = bmp ] && echo bmp1 || echo png)
  rm -rf "$work/images"
  timed "tagpress --export, $ours" "$images" "$tagpress" --export="$work/images" --format=$ours \
    "$work/records.csv" examples/template.bcf
  ratio "tagpress / zint, $format (goal $([ "$format" = bmp ] && echo 1 || echo 0.7))" "$rate" "$peer"
done
file "$work/zint/000001.png" "$work/images/$(ls "$work/images" | head -1)" | sed 's/^/  /'
