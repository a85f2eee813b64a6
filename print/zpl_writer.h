#pragma once
// A label in ZPL, the language of Zebra printers and their compatibles: the
// whole label as one graphic field, so every text and symbol prints as drawn.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "render/mono_image.h"

namespace tagpress {

// The widest label a ZPL printer takes, in dots.
constexpr int kZplMaxWidthDots = 32000;

// The image's bytes in ZPL's run-length hex compression: repeat counts G–Y
// (1–19) and g–z (20–400) before a hex digit, ',' ends a row with zeros,
// '!' ends it with ones, ':' repeats the previous row.
std::string ZplRunLengthHex(const TMonoImage& image);

// The image's bytes deflated (zlib), in base64, with the CRC of the base64
// text: ":Z64:DATA:CRC".
std::string ZplZ64(const TMonoImage& image);

// CRC-16 CCITT (polynomial 0x1021, start 0), as ZPL checks a :Z64: field.
std::uint16_t Crc16Ccitt(std::string_view bytes);

// The most deflated bytes whose ":Z64:DATA:CRC" text is shorter than
// `text_size` characters.
std::size_t ZplLongestDeflateBelow(std::size_t text_size);

// "^GFA,total,total,row bytes,DATA" with the smaller of the two compressions
// (the run lengths when both are as long).
std::string ZplGraphicField(const TMonoImage& image);

// One label: ^XA, its size in dots, the image at 0,0, `copies` and ^XZ.
// The caller checks the width against kZplMaxWidthDots.
std::string ZplLabel(const TMonoImage& image, int copies);

}  // namespace tagpress
