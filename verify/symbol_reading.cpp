#include "verify/symbol_reading.h"

#include <ZXing/ReadBarcode.h>

#include <array>
#include <cstdint>
#include <cstring>

namespace tagpress {

namespace {

ZXing::BarcodeFormat FormatOf(ReaderSymbology symbology) {
  switch (symbology) {
    case ReaderSymbology::Ean8:
      return ZXing::BarcodeFormat::EAN8;
    case ReaderSymbology::Ean13:
      return ZXing::BarcodeFormat::EAN13;
    case ReaderSymbology::UpcA:
      return ZXing::BarcodeFormat::UPCA;
    case ReaderSymbology::UpcE:
      return ZXing::BarcodeFormat::UPCE;
    case ReaderSymbology::Code39:
      return ZXing::BarcodeFormat::Code39;
    case ReaderSymbology::Code93:
      return ZXing::BarcodeFormat::Code93;
    case ReaderSymbology::Code128:
      return ZXing::BarcodeFormat::Code128;
    case ReaderSymbology::Itf:
      return ZXing::BarcodeFormat::ITF;
    case ReaderSymbology::Codabar:
      return ZXing::BarcodeFormat::Codabar;
    case ReaderSymbology::QrCode:
      return ZXing::BarcodeFormat::QRCode;
    case ReaderSymbology::DataMatrix:
      return ZXing::BarcodeFormat::DataMatrix;
    case ReaderSymbology::Pdf417:
      return ZXing::BarcodeFormat::PDF417;
    case ReaderSymbology::Aztec:
      return ZXing::BarcodeFormat::Aztec;
    case ReaderSymbology::None:
      break;
  }
  return ZXing::BarcodeFormat::None;
}

// The eight grey bytes of every packed byte of dots, most significant bit first.
using GreyOctets = std::array<std::array<std::uint8_t, 8>, 256>;
constexpr GreyOctets MakeGreyOctets() {
  GreyOctets octets{};
  for (size_t byte = 0; byte < octets.size(); ++byte)
    for (size_t bit = 0; bit < 8; ++bit) octets[byte][bit] = (byte & (0x80u >> bit)) ? 0 : 255;
  return octets;
}
constexpr GreyOctets kGreyOctets = MakeGreyOctets();

// One byte per dot: dark 0, light 255; every row padded to whole bytes.
std::vector<std::uint8_t> GreyDots(const TMonoImage& image) {
  const size_t stride = static_cast<size_t>(image.RowBytes) * 8;
  std::vector<std::uint8_t> grey(stride * static_cast<size_t>(image.Height));
  std::uint8_t* out = grey.data();
  for (int y = 0; y < image.Height; ++y) {
    const std::uint8_t* row = image.Row(y);
    for (int i = 0; i < image.RowBytes; ++i, out += 8) std::memcpy(out, kGreyOctets[row[i]].data(), 8);
  }
  return grey;
}

}  // namespace

std::vector<std::string> ReadSymbols(const TMonoImage& image, const ExpectedSymbol& expected) {
  const ZXing::BarcodeFormat format = FormatOf(expected.Reader);
  if (format == ZXing::BarcodeFormat::None || image.Width <= 0 || image.Height <= 0) return {};
  const std::vector<std::uint8_t> grey = GreyDots(image);
  const ZXing::ImageView view(grey.data(), image.Width, image.Height, ZXing::ImageFormat::Lum,
                              image.RowBytes * 8);
  ZXing::DecodeHints hints;
  hints.setFormats(format);
  // The image is already black and white, and it is what the printer gets:
  // no thresholding, no rotation, no guessing about a sloppy photograph.
  hints.setBinarizer(ZXing::Binarizer::FixedThreshold);
  hints.setTryRotate(false);
  hints.setTryDownscale(false);
  hints.setTryCode39ExtendedMode(expected.Code39Extended);
  hints.setValidateCode39CheckSum(expected.Code39CheckDigit);
  hints.setReturnCodabarStartEnd(true);
  hints.setEanAddOnSymbol(ZXing::EanAddOnSymbol::Ignore);
  // A cell holds one symbol: the reader stops at the first one it has read
  // alike on two scan lines, as a scanner beeps at its first good read.
  hints.setMaxNumberOfSymbols(1);
  std::vector<std::string> texts;
  for (const bool harder : {false, true}) {
    hints.setTryHarder(harder);
    for (const ZXing::Result& result : ZXing::ReadBarcodes(view, hints))
      if (result.isValid()) texts.push_back(result.text());
    if (!texts.empty()) break;
  }
  return texts;
}

}  // namespace tagpress
