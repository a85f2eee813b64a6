/*
 * Draws barcode symbols onto a white image inside a quiet zone and reads them back, either in
 * process with ZXing or through the zbarimg program. DrawSymbolImage and DrawSymbolRow produce the
 * image, and the ZXing readers convert it to 8-bit grey and decode one symbol or all of them.
 * ReadWithZbar instead saves the image as a PNG and collects the lines zbarimg prints.
 */
#include "tests/support/symbol_reader.h"

#include <ZXing/ReadBarcode.h>

#include <QTemporaryDir>
#include <array>
#include <cstdio>
#include <memory>

#include "platform/qt/qt_surface.h"

namespace tagpress::test_support {
namespace {

// A value outside the listed enumerators maps to None.
ZXing::BarcodeFormat ToZxing(ZxingFormat format) {
  switch (format) {
    case ZxingFormat::Ean8:
      return ZXing::BarcodeFormat::EAN8;
    case ZxingFormat::Ean13:
      return ZXing::BarcodeFormat::EAN13;
    case ZxingFormat::UpcA:
      return ZXing::BarcodeFormat::UPCA;
    case ZxingFormat::UpcE:
      return ZXing::BarcodeFormat::UPCE;
    case ZxingFormat::Code39:
      return ZXing::BarcodeFormat::Code39;
    case ZxingFormat::Code93:
      return ZXing::BarcodeFormat::Code93;
    case ZxingFormat::Code128:
      return ZXing::BarcodeFormat::Code128;
    case ZxingFormat::Itf:
      return ZXing::BarcodeFormat::ITF;
    case ZxingFormat::Codabar:
      return ZXing::BarcodeFormat::Codabar;
    case ZxingFormat::QrCode:
      return ZXing::BarcodeFormat::QRCode;
    case ZxingFormat::DataMatrix:
      return ZXing::BarcodeFormat::DataMatrix;
    case ZxingFormat::Pdf417:
      return ZXing::BarcodeFormat::PDF417;
    case ZxingFormat::Aztec:
      return ZXing::BarcodeFormat::Aztec;
  }
  return ZXing::BarcodeFormat::None;
}

// ZXing's view of an 8-bit grey image; the image must outlive it.
ZXing::ImageView GreyView(const QImage& grey) {
  return ZXing::ImageView(grey.constBits(), grey.width(), grey.height(), ZXing::ImageFormat::Lum,
                          static_cast<int>(grey.bytesPerLine()));
}

// Limits the search to the one expected format and turns on ZXing's slower, more thorough search.
ZXing::DecodeHints HintsFor(ZxingFormat format) {
  ZXing::DecodeHints hints;
  hints.setFormats(ToZxing(format));
  hints.setTryHarder(true);
  return hints;
}

}  // namespace

QImage DrawSymbolImage(TBarcode& barcode, int quiet_modules) {
  return DrawSymbolRow({&barcode}, 0, quiet_modules);
}

// At least one symbol is needed, and the first symbol's module width and height set the gaps,
// quiet zone and image height. With widths 95 and 67, module 1, a gap of 10 and a quiet zone of 10
// modules, the symbols span 172 and the image is 192 wide.
QImage DrawSymbolRow(std::vector<TBarcode*> symbols, int gap_modules, int quiet_modules) {
  const int module = symbols.front()->Modul();
  int total = 0;
  for (TBarcode* symbol : symbols) total += symbol->Width();
  total += gap_modules * module * static_cast<int>(symbols.size() - 1);
  const int quiet = quiet_modules * module;
  const int height = symbols.front()->Height();
  QImage image(total + 2 * quiet, height + 2 * quiet, QImage::Format_RGB32);
  image.fill(Qt::white);
  {
    QtSurface surface(image);
    int left = quiet;
    for (TBarcode* symbol : symbols) {
      // Each symbol is moved to its place in the row and keeps that position after the call.
      symbol->SetLeft(left);
      symbol->SetTop(quiet);
      symbol->Draw(surface);
      left += symbol->Width() + gap_modules * module;
    }
  }
  return image;
}

ZxingReading ReadWithZxing(const QImage& image, ZxingFormat format, const ZxingOptions& options) {
  // The grey copy stays a named local because the ZXing view only borrows its pixels.
  const QImage grey = image.convertToFormat(QImage::Format_Grayscale8);
  const ZXing::ImageView view = GreyView(grey);
  ZXing::DecodeHints hints = HintsFor(format);
  hints.setTryRotate(options.try_rotate);
  hints.setTryCode39ExtendedMode(options.code39_full_ascii);
  hints.setValidateCode39CheckSum(options.code39_check);
  // Codabar readings keep their start and stop characters. The add-on option chooses between
  // requiring an EAN add-on and ignoring one.
  hints.setReturnCodabarStartEnd(true);
  hints.setEanAddOnSymbol(options.require_add_on ? ZXing::EanAddOnSymbol::Require
                                                 : ZXing::EanAddOnSymbol::Ignore);
  const ZXing::Result result = ZXing::ReadBarcode(view, hints);
  // An empty reading means no valid symbol was found.
  if (!result.isValid()) return {};
  const ZXing::ByteArray eci = result.bytesECI();
  return {result.text(), result.symbologyIdentifier(), std::string(eci.begin(), eci.end())};
}

std::vector<ZxingReading> ReadAllWithZxing(const QImage& image, ZxingFormat format) {
  const QImage grey = image.convertToFormat(QImage::Format_Grayscale8);
  const ZXing::ImageView view = GreyView(grey);
  // Uses only the format hints, with no rotation or Code 39 options.
  ZXing::DecodeHints hints = HintsFor(format);
  std::vector<ZxingReading> readings;
  for (const ZXing::Result& result : ZXing::ReadBarcodes(view, hints))
    if (result.isValid()) {
      const ZXing::ByteArray eci = result.bytesECI();
      readings.push_back({result.text(), result.symbologyIdentifier(), std::string(eci.begin(), eci.end())});
    }
  return readings;
}

std::vector<std::string> ReadWithZbar(const QImage& image, const std::vector<std::string>& settings) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("symbol.png"));
  if (!image.save(path)) return {};
  std::string command = "zbarimg --nodbus -q";
  for (const std::string& setting : settings) command += " -S" + setting;
  // The path is single-quoted for the shell, and zbarimg's error output is discarded. The
  // temporary folder and the PNG are removed when dir goes out of scope.
  command += " '" + path.toStdString() + "' 2>/dev/null";
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
  if (!pipe) return {};
  std::vector<std::string> lines;
  std::array<char, 4096> buffer;
  while (fgets(buffer.data(), static_cast<int>(buffer.size()), pipe.get())) {
    std::string line(buffer.data());
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
    if (!line.empty()) lines.push_back(line);
  }
  return lines;
}

}  // namespace tagpress::test_support
