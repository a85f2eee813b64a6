#!/usr/bin/env bash
# Installs every Debian package tagpress needs to build, run and test.
# Idempotent and non-interactive; run as root on Debian 12.
set -euo pipefail

packages=(
  # build
  g++ cmake ninja-build pkg-config
  # windows, printing, bitmaps
  qt6-base-dev libcups2
  # image export: PNG through libpng, SVG through Qt SVG
  libpng-dev qt6-svg-dev
  # 2D symbols (QR Code, Data Matrix, PDF417, Aztec, Han Xin): module matrices
  libzint-dev
  # fonts: a Song face for 宋体, OCR-B for the barcode digits, CJK fallback
  fonts-arphic-uming fonts-ocr-b fonts-noto-cjk fontconfig
  # tests and benchmarks
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  # independent barcode readers, PDF pages, a real print spooler
  zbar-tools libzxing-dev zxing-cpp-tools poppler-utils cups printer-driver-cups-pdf
  # label printer languages: ZPL's Z64 compression, raw CUPS jobs; the
  # independent ZPL renderer of the tests runs on Node (npm installs it)
  zlib1g-dev libcups2-dev nodejs
  # benchmarks of whole runs; the peers run side by side (bench/peers.sh)
  time bc zint glabels
  # screenshots of the windows
  xvfb xauth
  # Qt's own dialogs and buttons in Chinese
  qt6-translations-l10n
  # installing: icon sizes drawn at build time, the Debian package
  librsvg2-bin dpkg-dev fakeroot file
  # checks of the installed files and the package
  desktop-file-utils appstream libxml2-utils shared-mime-info man-db lintian util-linux
  # records from workbooks (xlsx: zip and XML; xls) and databases (Qt SQL drivers)
  libquazip1-qt6-dev libfreexl-dev libqt6sql6-sqlite libqt6sql6-psql libqt6sql6-mysql libqt6sql6-odbc
  # test-only: workbooks from independent writers, a PostgreSQL server and SQLite files made by the tests
  python3-openpyxl python3-xlsxwriter python3-xlwt postgresql sqlite3
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -gt 0 ]; then
  SUDO=""
  [ "$(id -u)" -eq 0 ] || SUDO="sudo"
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -qq
  $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# npm comes with some Node builds and is Debian's package npm with others.
if ! command -v npm >/dev/null; then
  SUDO=""
  [ "$(id -u)" -eq 0 ] || SUDO="sudo"
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends npm
fi
